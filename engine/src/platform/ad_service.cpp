#include "toy/platform/ad_service.h"

#include <algorithm>
#include <utility>

#include "toy/core/log.h"
#include "toy/platform/ad_creative.h"
#include "toy/platform/ad_presenter.h"
#include "toy/platform/banner_view.h"
#include "toy/platform/device.h"
#include "toy/platform/interstitial_ad.h"

namespace toy {

AdService::AdService(LocalAdNetworkSettings settings) : network_(std::move(settings)) {}

AdService::~AdService() {
    // Banners and ads held by the game may outlive the layer; they stop talking to it.
    for (BannerView* banner : banners_) banner->detach();
    for (InterstitialAd* ad : interstitials_) ad->detach();
}

void AdService::initialize(InitializationCompletion completion) {
    // The answer comes from the next step(), never from inside this call.
    pendingInitialization_.push_back(std::move(completion));
}

void AdService::click(const AdCreative& creative, Device& device) {
    ++clicks_;
    if (creative.clickUrl.empty()) return;
    if (!clickGuard_) {
        log::warning("ad tapped: no grown-up's gate guards the click-through, so nothing opens");
        return;
    }
    // The guard may answer in a later frame; the link is copied, the device outlives the ads.
    clickGuard_(creative, [this, url = creative.clickUrl, &device] {
        ++clickThroughs_;
        device.openLink(url);
    });
}

void AdService::setPresenter(AdPresenter* presenter) {
    presenter_ = presenter;
    if (!presenter_) return;
    // A presenter set late is told what is already showing.
    for (BannerView* banner : banners_)
        if (banner->isDisplayed()) presenter_->showBanner(*banner);
    if (onScreen_) presenter_->presentInterstitial(*onScreen_);
}

void AdService::step(float dt) {
    if (!pendingInitialization_.empty()) {
        initialized_ = true;
        const InitializationStatus status{true, "local"};
        // The list is emptied before the calls, so a completion that calls initialize() again
        // queues for the next step instead of growing the list being walked.
        const auto completions = std::exchange(pendingInitialization_, {});
        for (auto& completion : completions)
            if (completion) completion(status);
    }
    network_.advance(dt);
    // Keeps the ad alive while its timer advances, even if a callback lets it go.
    if (const auto ad = onScreen_) ad->advance(dt);
}

void AdService::add(BannerView& banner) { banners_.push_back(&banner); }
void AdService::remove(BannerView& banner) { std::erase(banners_, &banner); }
void AdService::add(InterstitialAd& ad) { interstitials_.push_back(&ad); }
void AdService::remove(InterstitialAd& ad) { std::erase(interstitials_, &ad); }

void AdService::opened(std::shared_ptr<InterstitialAd> ad) {
    onScreen_ = std::move(ad);
    presenter_->presentInterstitial(*onScreen_);
}

void AdService::closed(const InterstitialAd& ad) {
    if (presenter_) presenter_->dismissInterstitial(ad);
    // Closing some other ad leaves the one on screen held.
    if (onScreen_.get() == &ad) onScreen_.reset();
}

}  // namespace toy
