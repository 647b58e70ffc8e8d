/*
 * Keeps one banner's load and visibility state and tells the presenter only when what should be on
 * screen changes. updateDisplay() combines the wish to be visible, a loaded creative and not being
 * destroyed, so show() may come before or after the answer to loadAd().
 */
#include "toy/platform/banner_view.h"

#include "toy/core/log.h"
#include "toy/platform/ad_presenter.h"
#include "toy/platform/ad_service.h"

namespace toy {

BannerView::BannerView(AdService& ads, std::string unitId, AdSize size, AdPosition position)
    : ads_(&ads), unitId_(std::move(unitId)), size_(size), position_(position) {
    ads.add(*this);
}

BannerView::~BannerView() { destroy(); }

void BannerView::loadAd(const AdRequest& request) {
    if (destroyed_ || !ads_) {
        log::warning("Banner ", unitId_, ": load after the banner was destroyed is ignored");
        return;
    }
    // The callback captures this, so a new load first cancels the outstanding one, and destroy()
    // cancels it too.
    if (pending_) ads_->network().cancel(pending_);
    pending_ = ads_->network().request(AdFormat::Banner, unitId_, request,
                                       [this](const LocalAdNetwork::Response& r) { answered(r); });
}

void BannerView::answered(const LocalAdNetwork::Response& response) {
    pending_ = 0;
    if (response.error) {
        // A failed load leaves the previous creative and the display state alone, so a banner
        // already showing stays up.
        if (onAdFailedToLoad) onAdFailedToLoad(*response.error);
        return;
    }
    creative_ = response.creative;
    responseInfo_ = response.info;
    displayed_ = false;  // new content: the presenter is told again
    updateDisplay();
    if (onAdLoaded) onAdLoaded();
}

void BannerView::show() {
    wantsVisible_ = true;
    updateDisplay();
}

void BannerView::hide() {
    wantsVisible_ = false;
    updateDisplay();
}

void BannerView::destroy() {
    if (destroyed_) return;
    wantsVisible_ = false;
    // Must run while ads_ is still set, because updateDisplay() reaches the presenter through it
    // to hide the banner.
    updateDisplay();
    destroyed_ = true;
    if (!ads_) return;
    if (pending_) ads_->network().cancel(pending_);
    pending_ = 0;
    ads_->remove(*this);
    ads_ = nullptr;
}

void BannerView::updateDisplay() {
    const bool display = wantsVisible_ && creative_ && !destroyed_;
    if (display == displayed_) return;
    displayed_ = display;
    AdPresenter* presenter = ads_ ? ads_->presenter() : nullptr;
    if (!presenter) return;
    if (display)
        presenter->showBanner(*this);
    else
        presenter->hideBanner(*this);
}

}  // namespace toy
