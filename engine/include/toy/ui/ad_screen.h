// Ad screen: the ads layer's presenter on the screen, an overlay canvas over everything that
// shows each displayed banner as a strip at the top or bottom and the interstitial full
// screen, covering the UI below, with its close button once the ad may close. A tap on a
// banner or on the interstitial's action button is handed to the ads layer as a click. It presents
// for the World's AdService while it is enabled.
#pragma once

#include <memory>
#include <vector>

#include "toy/platform/ad_presenter.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

namespace toy {

struct AdCreative;

class AdScreen : public Behaviour, public AdPresenter {
    TOY_TYPE(AdScreen)

public:
    static constexpr int kSortingOrder = 30000;

    // The run's ad screen: a persistent object "[AdScreen]" made on the first call.
    static AdScreen& install(World& world);

    // What is on screen now (null when nothing is).
    SceneObject* bannerOf(const BannerView& banner) const;
    SceneObject* interstitial() const { return interstitial_.get(); }
    SceneObject* closeButton() const { return closeButton_.get(); }

    void showBanner(const BannerView& banner) override;
    void hideBanner(const BannerView& banner) override;
    void presentInterstitial(InterstitialAd& ad) override;
    void dismissInterstitial(const InterstitialAd& ad) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    struct ShownBanner {
        const BannerView* banner;
        Ref<SceneObject> strip;
    };
    SceneObject* buildBanner(const BannerView& banner);
    // A tap on it is a tap on the ad: the ads layer decides whether its link opens.
    void clickable(SceneObject& target, const AdCreative& creative);
    void buildInterstitial(const InterstitialAd& ad);
    void removeAll();

    std::vector<ShownBanner> banners_;
    std::weak_ptr<InterstitialAd> ad_;
    Ref<SceneObject> interstitial_;
    Ref<SceneObject> closeButton_;
};

}  // namespace toy
