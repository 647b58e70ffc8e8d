// An ad presenter for tests: records every call as a short line, e.g.
// "show banner test-banner", "present test-interstitial".
#pragma once

#include <string>
#include <vector>

#include "toy/platform/ad_presenter.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/interstitial_ad.h"

namespace toy::testing {

class RecordingAdPresenter : public AdPresenter {
public:
    void showBanner(const BannerView& banner) override { calls.push_back("show banner " + banner.unitId()); }
    void hideBanner(const BannerView& banner) override { calls.push_back("hide banner " + banner.unitId()); }
    void presentInterstitial(InterstitialAd& ad) override { calls.push_back("present " + ad.unitId()); }
    void dismissInterstitial(const InterstitialAd& ad) override { calls.push_back("dismiss " + ad.unitId()); }

    // The calls since the last take().
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

}  // namespace toy::testing
