// BannerView: a banner slot for one ad unit, of a size and anchored at a position.
// loadAd() asks the network; when an ad arrives it is displayed unless hide() was
// called (show() displays it again). A failed load keeps the ad already shown.
// destroy() (also at destruction) cancels a pending load and removes the banner.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "toy/platform/ad_creative.h"
#include "toy/platform/ad_position.h"
#include "toy/platform/ad_request.h"
#include "toy/platform/ad_size.h"
#include "toy/platform/load_ad_error.h"
#include "toy/platform/local_ad_network.h"

namespace toy {

class AdService;

class BannerView {
public:
    BannerView(AdService& ads, std::string unitId, AdSize size = AdSize::banner(),
               AdPosition position = AdPosition::Top);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // A load while another is pending replaces it.
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    bool isLoaded() const { return creative_.has_value(); }
    bool isDisplayed() const { return displayed_; }
    bool isDestroyed() const { return destroyed_; }
    bool isLoading() const { return pending_ != 0; }

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Null until an ad has arrived.
    const AdCreative* creative() const { return creative_ ? &*creative_ : nullptr; }
    const ResponseInfo* responseInfo() const { return responseInfo_ ? &*responseInfo_ : nullptr; }

    std::function<void()> onAdLoaded;
    std::function<void(const LoadAdError&)> onAdFailedToLoad;

private:
    friend class AdService;

    void answered(const LocalAdNetwork::Response& response);
    void updateDisplay();
    void detach() { ads_ = nullptr; }

    AdService* ads_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::optional<AdCreative> creative_;
    std::optional<ResponseInfo> responseInfo_;
    LocalAdNetwork::Ticket pending_ = 0;
    bool wantsVisible_ = true;
    bool displayed_ = false;
    bool destroyed_ = false;
};

}  // namespace toy
