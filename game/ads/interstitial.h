// Interstitial: the full-screen ad, paced. Show() counts calls and tries to show every
// timesToShow-th; ShowByOffestTime() is the pacing rule of scene starts: each occasion
// counts 1 plus 1 for every full 30 s since lastTime, the last counted occasion (occasions
// under 3 s count nothing), and reaching timesToShow shows the loaded ad, if it can be
// shown, and requests the next.
// Loads use the sample unit when AdsManager::testads is on, otherwise `Android`.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toy/platform/interstitial_ad.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class Interstitial : public toy::Behaviour {
    TOY_TYPE(Interstitial)

public:
    static constexpr float MIN_OFFSET_TIME = 3;
    static constexpr float SECONDS_PER_EXTRA_TIME = 30;

    // Engine time of the last counted occasion; menu icons also set it when they launch a minigame.
    static inline toy::RunStatic<float> lastTime{0};

    void describe(toy::Describe& d) override;
    void onStart() override;

    void LoadAd();
    void Show();
    void ShowByOffestTime();

    std::shared_ptr<toy::InterstitialAd> interstitial;
    std::string Android;
    std::string IOS;
    bool AutoLoad = false;
    int timesToShow = 4;
    float secondsToShow = 0;
    int m_times = 0;
    float offestTime = 0;
    int interstitialsCount = 0;

private:
    static void loaded(toy::Ref<Interstitial> self, std::shared_ptr<toy::InterstitialAd> ad,
                       std::optional<toy::LoadAdError> error);
    // True when an ad was put on screen.
    bool showLoaded();
};
