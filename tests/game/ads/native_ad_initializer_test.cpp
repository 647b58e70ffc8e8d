#include "ads/native_ad_initializer.h"

#include "ads_fixture.h"
#include "toy/tween/tween_manager.h"

namespace ads_test {
namespace {

class NativeAdTest : public AdsTest {
protected:
    NativeAdInitializer& startNative() {
        startScene("Native");
        EXPECT_TRUE(NativeAdInitializer::instance->get());
        return *NativeAdInitializer::instance->get();
    }
    bool panelVisible() { return NativeAdInitializer::instance->get()->adNativePanel->activeInHierarchy(); }
    GameLoadingScreen& loadingScreen() { return *GameLoadingScreen::myGameLoadingScreen->get(); }
};

TEST_F(NativeAdTest, ThePanelOnlyShowsWithTheProgressBarAndOnlyOnceANativeAdIsReady) {
    NativeAdInitializer& holder = startNative();
    EXPECT_EQ(holder.loadingScreen, &loadingScreen());
    struct Step {
        bool nativeReady;  // set before the frame
        bool barUp;
        bool panel;  // visible after the frame
    };
    const Step steps[] = {
        {false, false, false}, {false, true, false},  // this game loads no native ads: the panel stays hidden
        {false, false, false}, {true, false, false},  // ready, but no loading screen up
        {true, true, true},                           // the ready ad shows with the bar...
        {false, true, true},   {false, false, false},  // ...and goes with it
        {false, true, false},                          // it was used once
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].nativeReady) NativeAdInitializer::nativeLoaded = true;
        loadingScreen().BarProgressAnim(steps[i].barUp);
        h.step();
        EXPECT_EQ(panelVisible(), steps[i].panel) << "step " << i;
    }
    EXPECT_FALSE(NativeAdInitializer::nativeLoaded.get());
}

TEST_F(NativeAdTest, ToggleShowsThePanelAtItsScaleAndShrinksItAwayBeforeHidingIt) {
    NativeAdInitializer& holder = startNative();
    toy::Transform& panel = holder.adNativePanel->transform();
    holder.ToggleNative(true);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_FLOAT_EQ(panel.localScale().x, NativeAdInitializer::PANEL_SCALE);

    holder.ToggleNative(false);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_TRUE(world().system<toy::TweenManager>().isTweening(panel));
    h.step();  // a frame longer than the shrink
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_FLOAT_EQ(panel.localScale().y, 0);

    // Shown again in the middle of a shrink: the shrink does not hide it afterwards.
    holder.ToggleNative(false);
    holder.ToggleNative(true);
    h.stepFor(0.5f);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_FLOAT_EQ(panel.localScale().z, NativeAdInitializer::PANEL_SCALE);
}

TEST_F(NativeAdTest, TheFirstHolderLivesForTheRunAndASecondOneRemovesItself) {
    NativeAdInitializer& holder = startNative();
    startScene("Plain");
    EXPECT_EQ(NativeAdInitializer::instance->get(), &holder);
    startScene("Native");
    h.step();
    EXPECT_EQ(NativeAdInitializer::instance->get(), &holder);
    EXPECT_EQ(world().findAll<NativeAdInitializer>(true).size(), 1u);
    EXPECT_FALSE(panelVisible());
}

}  // namespace
}  // namespace ads_test
