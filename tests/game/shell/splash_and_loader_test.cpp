/*
 * Times two screens that change scene by themselves, one after a short showing and one while its
 * caption pulses. Both tests poll the active scene name through scene_flow::stepUntil, which
 * returns the world clock and not a duration, so the first subtracts its starting moment and the
 * second compares with the full sum.
 */
#include <gtest/gtest.h>

#include "scene_flow_steps.h"
#include "shell/load_screen.h"
#include "shell/scene_loader.h"
#include "toy/scene/scene_manager.h"

namespace {

using scene_flow::kFrame;
using scene_flow::stepUntil;
using toy::testing::Harness;

TEST(SplashAndLoaderTest, SplashChangesSceneHalfASecondAfterItShows) {
    Harness h({.contentRoot = scene_flow::kContent});
    ASSERT_TRUE(h.loadScene("Splash"));
    int hidden = 0;
    // Attached before the first step so that no call is missed; the count also catches a second
    // one.
    h.world().findFirst<LoadScreen>()->onHide.add([&] { ++hidden; });
    h.step();
    const float shown = h.world().time();
    const float changed = stepUntil(
        h, [&] { return h.world().scenes().activeSceneName() == "MgTiny"; }, 2);
    EXPECT_NEAR(changed - shown, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(hidden, 1);
}

TEST(SplashAndLoaderTest, LoaderPulsesItsCaptionAndLoadsItsSceneAfterOneAndAHalfSeconds) {
    // Quarter-second frames land on the wave's corners.
    Harness h({.contentRoot = scene_flow::kContent, .frameStep = 0.25f});
    ASSERT_TRUE(h.loadScene("Loader"));
    toy::Ref<toy::SpriteRenderer> caption = h.world().findFirst<SceneLoader>()->loadingText;
    struct Sample {
        float time, alpha;
    };
    // Alpha rises with the time to 1 at 1 s and falls at the same rate: at 1.25 s it is 2 - 1.25 =
    // 0.75.
    const Sample samples[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.25f, 0.75f}, {1.5f, 0.5f}};
    for (const Sample& s : samples) {
        while (h.world().time() < s.time) h.step();
        ASSERT_TRUE(caption.valid()) << s.time;
        EXPECT_FLOAT_EQ(caption->color().a, s.alpha) << s.time;
        EXPECT_EQ(caption->color().r, 1) << "the colour stays";
    }
    const float changed = stepUntil(
        h, [&] { return h.world().scenes().activeSceneName() == "MgTiny"; }, 2);
    // Quarter seconds are exact in binary floating point, so the sum of 2 s needs no frame of
    // slack.
    EXPECT_FLOAT_EQ(changed, 0.25f + 1.5f + 0.25f)
        << "1.5 s after the first frame, then one frame of loading";
}

}  // namespace
