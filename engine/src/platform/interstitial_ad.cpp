/*
 * Takes a full-screen ad from load to close, one showing per object. load() hands out a shared
 * InterstitialAd once the network answers; show() passes it to the ads layer, and close() takes it
 * back when the close delay has passed. The shown_ flag is never reset, so a second showing needs
 * a new load.
 */
#include "toy/platform/interstitial_ad.h"

#include "toy/core/log.h"
#include "toy/platform/ad_presenter.h"
#include "toy/platform/ad_service.h"

namespace toy {
namespace {

// Frame times summed in float fall a hair short of the delay they add up to.
constexpr float kTimeTolerance = 1e-4f;

}  // namespace

void InterstitialAd::load(AdService& ads, const std::string& unitId, const AdRequest& request,
                          LoadCompletion done) {
    // The callback keeps this plain pointer, so the service must outlive the pending request.
    AdService* layer = &ads;
    ads.network().request(AdFormat::Interstitial, unitId, request,
                          [layer, done = std::move(done)](const LocalAdNetwork::Response& response) {
                              if (!done) return;
                              if (response.error) {
                                  done(nullptr, response.error);
                                  return;
                              }
                              // Must be owned by a shared_ptr, because show() and close() call
                              // shared_from_this().
                              done(std::shared_ptr<InterstitialAd>(
                                       new InterstitialAd(*layer, *response.creative, response.info)),
                                   std::nullopt);
                          });
}

InterstitialAd::InterstitialAd(AdService& ads, AdCreative creative, ResponseInfo info)
    : ads_(&ads), creative_(std::move(creative)), responseInfo_(std::move(info)) {
    ads.add(*this);
}

InterstitialAd::~InterstitialAd() {
    if (ads_) ads_->remove(*this);
}

bool InterstitialAd::canShowAd() const { return ads_ && !shown_ && !ads_->adOnScreen(); }

void InterstitialAd::show() {
    if (!canShowAd()) {
        failToShow(shown_ ? "it was already shown"
                   : ads_ ? "another ad is on screen"
                          : "the ads layer is gone");
        return;
    }
    if (!ads_->presenter()) {
        failToShow("nothing can present ads on this screen");
        return;
    }
    // The state is set before onAdOpened runs, so a show() called from that handler is refused as
    // already shown.
    shown_ = true;
    onScreen_ = true;
    secondsOnScreen_ = 0;
    if (onAdOpened) onAdOpened();
    ads_->opened(shared_from_this());
}

bool InterstitialAd::closeButtonVisible() const {
    // With a delay of 3 s, 2.99995 s on screen is enough: the tolerance lifts it to 3.00005.
    return onScreen_ && secondsOnScreen_ + kTimeTolerance >= creative_.closeDelaySeconds;
}

bool InterstitialAd::close() {
    if (!closeButtonVisible()) return false;
    // Cleared first, so a close() called again from the layer or a handler returns false instead
    // of notifying twice.
    onScreen_ = false;
    // The layer may hold the last reference; keep this ad alive until the notification ran.
    const auto self = shared_from_this();
    if (ads_) ads_->closed(*this);
    if (onAdClosed) onAdClosed();
    return true;
}

void InterstitialAd::failToShow(const std::string& reason) {
    log::warning("Interstitial ", unitId(), " not shown: ", reason);
    if (onAdFailedToShow) onAdFailedToShow(reason);
}

}  // namespace toy
