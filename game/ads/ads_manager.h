// AdsManager: the run's one ads manager, persistent. At creation it copies the test-ads
// switch into `testads` (which the banner and the interstitial read when they pick their
// unit) and finds the scene's Banner and Interstitial; a second manager removes its own
// scene object. It puts the ad screen up so that banners and interstitials are drawn.
#pragma once

#include "ads/banner.h"
#include "ads/interstitial.h"
#include "toy/platform/ad_request.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class AdsManager : public toy::Behaviour {
    TOY_TYPE(AdsManager)

public:
    static inline toy::RunStatic<bool> testads{false};
    static inline toy::RunStatic<toy::Ref<AdsManager>> adsManager;

    // Every ad request of the game: this is a children's game, so each one says so.
    static toy::AdRequest childDirectedRequest() { return toy::AdRequest(true); }

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    toy::Ref<Banner> BannerAd;
    toy::Ref<Interstitial> InterstitialAd;
    bool TestAds = false;

private:
    bool isSecondManager() const;
    void removeSelf();
};
