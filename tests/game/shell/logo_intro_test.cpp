/*
 * Plays the logo scene, whose overlay persists across the scene change, from its first frame until
 * the overlay removes itself over the menu. Times up to the change count from the first frame,
 * times after it from `menuAt`.
 */
#include <gtest/gtest.h>

#include "scene_flow_steps.h"
#include "shell/intro_computer.h"
#include "toy/scene/scene_manager.h"

namespace {

using scene_flow::kFrame;
using scene_flow::stepUntil;
using toy::testing::Harness;

TEST(LogoIntroTest, OverlayCyclesItsCaptionLoadsTheMenuAndFadesAway) {
    Harness h({.contentRoot = scene_flow::kContent});
    ASSERT_TRUE(h.loadScene("LogoIntro"));
    toy::Ref<IntroComputer> intro = h.world().findFirst<IntroComputer>();
    ASSERT_TRUE(intro.valid());
    toy::Ref<toy::UiImage> logo = intro->logo;
    h.step();
    const float firstFrame = h.world().time();
    EXPECT_TRUE(intro->object().isPersistent());

    auto shown = scene_flow::recordCaption(
        h, intro->LoadingText, [&] { return h.world().scenes().activeSceneName() == "LogoIntro"; });
    const float menuAt = h.world().time();
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(h.world().findObject("IntroProp"), nullptr);
    // The load starts 2.0 s after the first frame; a background load takes two frames.
    EXPECT_NEAR(menuAt - firstFrame, 2.0f + kFrame, 1.5f * kFrame);
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown[0].time - firstFrame, 0.5f, 1.5f * kFrame);
    EXPECT_TRUE(scene_flow::cyclesLoading(shown, 7)) << "seven texts in 1.5 s";

    // Over the menu: the load is seen done within 0.1 s, then 0.5 s of fading.
    ASSERT_TRUE(intro.valid());
    EXPECT_EQ(logo->alpha(), 1);
    // The load is noticed at most 0.1 s after the change, so 0.35 s in, the 0.5 s fade has run for
    // 0.25 to 0.35 s and the alpha lies strictly between 0 and 1.
    h.stepFor(0.35f);
    ASSERT_TRUE(intro.valid());
    EXPECT_GT(logo->alpha(), 0);
    EXPECT_LT(logo->alpha(), 1);
    EXPECT_LT(intro->texture->alpha(), 1);
    const float goneAt = stepUntil(
        h, [&] { return !intro.valid(); }, 1);
    EXPECT_FALSE(intro.valid());
    // At least the fade alone, 0.5 s; at most the 0.1 s of noticing as well, plus two frames.
    EXPECT_GE(goneAt - menuAt, 0.5f);
    EXPECT_LE(goneAt - menuAt, 0.6f + 2 * kFrame);
    EXPECT_FALSE(logo.valid());
    EXPECT_EQ(h.world().runningRoutines(), 0u) << "the caption cycle stopped with the overlay";
}

}  // namespace
