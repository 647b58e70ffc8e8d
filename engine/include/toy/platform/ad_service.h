// AdService: the ads layer's entry point, one per World (world.system<AdService>()).
// It owns the local network, knows the presenter that draws ads, the live banners and
// the interstitial on screen, and runs every completion inside the frame (advance),
// on the main thread. Loads may start before initialize() has completed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toy/platform/local_ad_network.h"
#include "toy/scene/system.h"

namespace toy {

class AdPresenter;
class BannerView;
class Device;
struct AdCreative;
class InterstitialAd;

class AdService : public System {
public:
    struct InitializationStatus {
        bool ready = true;
        std::string network;
    };
    using InitializationCompletion = std::function<void(const InitializationStatus&)>;

    static constexpr const char* kTestBannerUnitId = LocalAdNetwork::kTestBannerUnitId;
    static constexpr const char* kTestInterstitialUnitId = LocalAdNetwork::kTestInterstitialUnitId;

    explicit AdService(LocalAdNetworkSettings settings = {});
    ~AdService() override;

    // The completion runs in the next frame; every call gets its own.
    void initialize(InitializationCompletion completion = {});
    bool initialized() const { return initialized_; }

    // Not owned. The presenter must outlive its registration: set null before it goes.
    void setPresenter(AdPresenter* presenter);
    AdPresenter* presenter() const { return presenter_; }

    LocalAdNetwork& network() { return network_; }
    const std::vector<BannerView*>& banners() const { return banners_; }
    InterstitialAd* adOnScreen() const { return onScreen_.get(); }

    // A tap on a shown ad. Its click-through (the creative's link, opened by the device)
    // runs only when the click guard calls `proceed`: the game guards it with its parental
    // gate. Without a guard, or for an ad that leads nowhere, nothing opens (one line).
    using ClickThrough = std::function<void()>;
    using ClickGuard = std::function<void(const AdCreative& creative, ClickThrough proceed)>;
    void setClickGuard(ClickGuard guard) { clickGuard_ = std::move(guard); }
    bool hasClickGuard() const { return bool(clickGuard_); }
    void click(const AdCreative& creative, Device& device);
    // Taps on ads so far, and click-throughs that were let through to the device.
    int clicks() const { return clicks_; }
    int clickThroughs() const { return clickThroughs_; }

    // Advances the network and the on-screen ad by dt game seconds and runs what is due.
    void step(float dt);
    void advance(World&, float dt) override { step(dt); }

private:
    friend class BannerView;
    friend class InterstitialAd;

    void add(BannerView& banner);
    void remove(BannerView& banner);
    void add(InterstitialAd& ad);
    void remove(InterstitialAd& ad);
    void opened(std::shared_ptr<InterstitialAd> ad);
    void closed(const InterstitialAd& ad);

    LocalAdNetwork network_;
    AdPresenter* presenter_ = nullptr;
    std::vector<InitializationCompletion> pendingInitialization_;
    bool initialized_ = false;
    std::vector<BannerView*> banners_;
    std::vector<InterstitialAd*> interstitials_;
    std::shared_ptr<InterstitialAd> onScreen_;
    ClickGuard clickGuard_;
    int clicks_ = 0;
    int clickThroughs_ = 0;
};

}  // namespace toy
