// InterstitialAd: a loaded full-screen ad, shown at most once. load() answers in a
// later frame with the ad or an error. show() puts it on screen through the presenter
// when canShowAd(); its close button appears after the creative's delay, and close()
// (the presenter's call when the child taps it) ends it with onAdClosed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toy/platform/ad_creative.h"
#include "toy/platform/ad_request.h"
#include "toy/platform/load_ad_error.h"

namespace toy {

class AdPresenter;
class AdService;

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    // Exactly one of the two is set.
    using LoadCompletion =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    static void load(AdService& ads, const std::string& unitId, const AdRequest& request,
                     LoadCompletion done);

    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Not shown yet, and no other full-screen ad is up.
    bool canShowAd() const;
    // Without canShowAd() or a presenter: one warning and onAdFailedToShow.
    void show();
    // False (nothing happens) before the close button has appeared.
    bool close();

    bool isOnScreen() const { return onScreen_; }
    float secondsOnScreen() const { return secondsOnScreen_; }
    bool closeButtonVisible() const;

    const std::string& unitId() const { return responseInfo_.unitId; }
    const AdCreative& creative() const { return creative_; }
    const ResponseInfo& responseInfo() const { return responseInfo_; }

    std::function<void()> onAdOpened;
    std::function<void()> onAdClosed;
    std::function<void(const std::string& reason)> onAdFailedToShow;

private:
    friend class AdService;

    InterstitialAd(AdService& ads, AdCreative creative, ResponseInfo info);
    void failToShow(const std::string& reason);
    void advance(float dt) { secondsOnScreen_ += dt; }
    void detach() { ads_ = nullptr; }

    AdService* ads_;
    AdCreative creative_;
    ResponseInfo responseInfo_;
    bool shown_ = false;
    bool onScreen_ = false;
    float secondsOnScreen_ = 0;
};

}  // namespace toy
