/*
 * Shows a native ad's panel while the game's loading bar is up and hides it when the bar goes.
 * onCreate keeps a single persistent instance, onStart finds the loading screen, and onUpdate
 * follows the bar each frame through two flags. ToggleNative switches the panel by hand, with a
 * shrinking animation on the way out.
 */
#include "ads/native_ad_initializer.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(NativeAdInitializer);

void NativeAdInitializer::describe(toy::Describe& d) {
    d.field("adNativePanel", adNativePanel)
        .field("adIcon", adIcon)
        .field("adChoices", adChoices)
        .field("adHeadLine", adHeadLine)
        .field("adCallToAction", adCallToAction)
        .field("adAdvertiser", adAdvertiser)
        .field("bodyText", bodyText);
    d.method("RequestNativeAd", &NativeAdInitializer::RequestNativeAd)
        .method("ToggleNative", &NativeAdInitializer::ToggleNative);
}

void NativeAdInitializer::onCreate() {
    if (!instance->get()) {
        instance = this;
    } else if (instance->get() != this) {
        // A duplicate leaves before it is made persistent or touches its panel.
        object().setActive(false);
        world().destroy(&object());
        return;
    }
    world().makePersistent(&object());
    if (!adNativePanel)
        toy::log::warning("NativeAdInitializer '", name(),
                          "': adNativePanel is not set; no native ad can show");
    showPanel(false);
}

void NativeAdInitializer::onStart() {
    loadingScreen = GameLoadingScreen::myGameLoadingScreen->get();
    // Falls back to a search when no loading screen has registered itself.
    if (!loadingScreen) loadingScreen = world().findFirst<GameLoadingScreen>();
}

void NativeAdInitializer::onUpdate() {
    if (nativeLoaded) {
        if (barIsUp()) {
            // Cleared so that the panel is switched on once for each loaded ad; shownWithBar then
            // remembers to take it down. Until the bar is up, a loaded ad waits with its panel
            // off.
            nativeLoaded = false;
            shownWithBar = true;
            showPanel(true);
        } else {
            showPanel(false);
        }
    } else if (shownWithBar && !barIsUp()) {
        // The ad was for the loading screen: it goes when the bar does.
        shownWithBar = false;
        showPanel(false);
    }
}

void NativeAdInitializer::ToggleNative(bool state) {
    // Stops a hide still waiting out its animation, which would otherwise switch off a panel just
    // shown.
    stopRoutine("ToggleNative");
    startRoutine("ToggleNative", toggleNative(state));
}

toy::Routine NativeAdInitializer::toggleNative(bool state) {
    if (adNativePanel) {
        toy::Transform& panel = adNativePanel->transform();
        auto& tweens = world().system<toy::TweenManager>();
        tweens.kill(panel);
        if (state) {
            showPanel(true);
            // An earlier hide may have left the scale at or near 0, so showing sets it again.
            panel.setLocalScale(toy::Vec3(PANEL_SCALE));
        } else {
            tweens.scale(panel, 0, HIDE_TIME);
            // The panel stays active until the shrink has run its time.
            co_await toy::seconds(HIDE_TIME);
            showPanel(false);
        }
    }
    co_await toy::nextFrame();
}

void NativeAdInitializer::showPanel(bool show) {
    if (adNativePanel) adNativePanel->setActive(show);
}

bool NativeAdInitializer::barIsUp() const { return loadingScreen && GameLoadingScreen::canShowNative; }
