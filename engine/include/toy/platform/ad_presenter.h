// AdPresenter: the seam between the ads layer and the screen. The UI implements it;
// the layer tells it what is on screen and keeps all state (loaded, visible, timers).
// Calls come on the main thread, from the frame or from the game's own calls.
// A presenter set later is told at once about what is already on screen.
#pragma once

namespace toy {

class BannerView;
class InterstitialAd;

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // The banner is on screen with this content, or its content changed: draw
    // banner.creative() as a strip of banner.size() anchored at banner.position().
    virtual void showBanner(const BannerView& banner) = 0;
    virtual void hideBanner(const BannerView& banner) = 0;
    // The interstitial covers the screen until it closes. Draw ad.creative(); show the
    // close button once ad.closeButtonVisible(), and call ad.close() when it is tapped.
    // Touches must not reach the game while it is up.
    virtual void presentInterstitial(InterstitialAd& ad) = 0;
    virtual void dismissInterstitial(const InterstitialAd& ad) = 0;
};

}  // namespace toy
