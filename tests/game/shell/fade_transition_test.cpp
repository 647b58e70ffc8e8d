/*
 * Checks the two ways one fade component can run. A fade that changes scenes covers the screen,
 * calls back, stays opaque until a scene has loaded, then uncovers and destroys itself. A local
 * fade stays opaque until forceFadeIn, then switches its object off and can be begun again.
 * fadeDir is 1 while covering and -1 while uncovering, and the number of overlay commands tells
 * whether the curtain is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shell/fade_transition.h"
#include "toy/render/renderer.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace {

using toy::testing::Harness;

// Holds the FadeFrom and FadeTo scenes. The local fades are built in code and do without it.
const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/shell/fades_content";
constexpr float kFrame = 1.0f / 60.0f;
// A fade ends a frame or two after its alpha does: the callbacks run in the next update.
constexpr float kSlack = 2.5f * kFrame;
// 0.8 alpha per second: covering starts at 0.01, uncovering at 1.
constexpr float kCover = 0.99f / 0.8f;
// 1.25 s, against 0.99 / 0.8 = 1.2375 s of covering.
constexpr float kUncover = 1.0f / 0.8f;

// Steps until `done` holds (at most `limit` seconds); the game time that took.
float stepUntil(Harness& h, const std::function<bool()>& done, float limit = 5) {
    // `done` is tested before each step, so a condition that already holds gives 0. A run into the
    // limit shows up as a time outside the caller's range.
    const float start = h.world().time();
    while (!done() && h.world().time() - start < limit) h.step();
    return h.world().time() - start;
}

int overlayDraws(Harness& h) { return h.world().system<toy::Renderer>().overlay().commandCount(); }

FadeTransition* localCurtain(Harness& h) {
    auto* fade = h.world().createObject("Curtain")->addComponent<FadeTransition>();
    fade->isLocal = true;
    fade->fadeOutTexture = toy::Texture::create(toy::Image(4, 4, toy::Color::black()));
    return fade;
}

TEST(FadeTransitionTest, SceneChangingFadeCoversLoadsTheSceneUncoversAndGoes) {
    Harness h({.contentRoot = kContent});
    ASSERT_TRUE(h.loadScene("FadeFrom"));
    h.step();
    // The true lets the search find objects that are switched off, as the curtain is after its
    // first frame. The Ref also lets the test see the curtain destroyed: valid() turns false.
    toy::Ref<FadeTransition> fade = h.world().findFirst<FadeTransition>(true);
    ASSERT_TRUE(fade.valid());
    EXPECT_FALSE(fade->object().activeSelf());

    int covered = 0;
    float alphaAtCover = -1;
    fade->onFadeOut([&] {
        ++covered;
        alphaAtCover = fade->alpha;
        // Without this the load requested in the next line would remove the curtain together with
        // FadeFrom, and nothing would be left to uncover.
        EXPECT_TRUE(fade->object().isPersistent());
        h.world().scenes().load("FadeTo");
    });
    ASSERT_TRUE(fade->BeginFade());
    EXPECT_FALSE(fade->BeginFade());
    fade->forceFadeIn();
    EXPECT_EQ(fade->fadeDir, 1) << "forceFadeIn is for local fades only";

    h.step(10);
    EXPECT_EQ(overlayDraws(h), 1);
    // The ten frames already stepped belong to the covering, so they are added back.
    const float coverTime = 10 * kFrame + stepUntil(h, [&] { return covered > 0; });
    EXPECT_NEAR(coverTime, kCover, kSlack);
    EXPECT_EQ(alphaAtCover, 1);

    // After one more frame the new scene is in place and the fade has turned round.
    h.step();
    EXPECT_EQ(h.world().scenes().activeSceneName(), "FadeTo");
    EXPECT_NE(h.world().findObject("Newcomer"), nullptr);
    EXPECT_EQ(h.world().findObject("Prop"), nullptr);
    ASSERT_TRUE(fade.valid());
    EXPECT_EQ(fade->fadeDir, -1);

    // This kind of fade ends by destroying its object, so the end is the moment the Ref stops
    // being valid.
    const float uncoverTime = stepUntil(h, [&] { return !fade.valid(); });
    EXPECT_NEAR(uncoverTime, kUncover, kSlack);
    EXPECT_EQ(covered, 1);
    h.step();
    EXPECT_EQ(overlayDraws(h), 0);
}

TEST(FadeTransitionTest, SceneChangingFadeStaysCoveredUntilASceneLoads) {
    Harness h({.contentRoot = kContent});
    ASSERT_TRUE(h.loadScene("FadeFrom"));
    h.step();
    toy::Ref<FadeTransition> fade = h.world().findFirst<FadeTransition>(true);
    fade->BeginFade();
    // Three seconds past the covering with no scene loaded: alpha must neither fall nor the
    // curtain go.
    h.stepFor(kCover + 3);
    ASSERT_TRUE(fade.valid());
    EXPECT_EQ(fade->alpha, 1);
    EXPECT_TRUE(fade->object().activeInHierarchy());

    h.world().scenes().load("FadeTo");  // happens at the end of the next frame
    // The extra frame is the one in which the load happens; uncovering starts after it.
    EXPECT_NEAR(stepUntil(h, [&] { return !fade.valid(); }), kUncover + kFrame, kSlack);
}

TEST(FadeTransitionTest, LocalFadeStaysCoveredUntilForcedAndCanRunAgain) {
    Harness h;
    FadeTransition* fade = localCurtain(h);
    int covered = 0, cleared = 0;
    fade->onFadeOut([&] { ++covered; });
    fade->onFadeComplete([&] {
        ++cleared;
        EXPECT_EQ(fade->alpha, 0);
        EXPECT_FALSE(fade->object().activeSelf());
    });
    h.step();
    EXPECT_FALSE(fade->object().activeSelf());

    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(fade->BeginFade()) << run;
        EXPECT_NEAR(stepUntil(h, [&] { return covered == run; }), kCover, kSlack) << run;
        // Nothing but forceFadeIn ends the covered state of a local fade, so waiting must change
        // nothing, and a new BeginFade is still refused.
        h.stepFor(3);
        EXPECT_EQ(fade->alpha, 1) << run;
        EXPECT_EQ(covered, run) << "the covered moment is handled once";
        EXPECT_EQ(cleared, run - 1) << run;
        EXPECT_FALSE(fade->BeginFade()) << run;

        fade->forceFadeIn();
        EXPECT_NEAR(stepUntil(h, [&] { return cleared == run; }), kUncover, kSlack) << run;
        EXPECT_FALSE(fade->isActive);
        EXPECT_FALSE(fade->object().isPersistent());
    }
    h.step();
    EXPECT_EQ(overlayDraws(h), 0);
}

// Starts a fade from its own start, which runs before the fade's first frame.
class BeginsFadeAtStart : public toy::Behaviour {
    TOY_TYPE(BeginsFadeAtStart)

public:
    void onStart() override { fade->BeginFade(); }
    toy::Ref<FadeTransition> fade;
};

TEST(FadeTransitionTest, AFadeBegunBeforeItsFirstFrameKeepsRunning) {
    Harness h;
    // Has to exist before the curtain, as the order of creation decides whose start runs first.
    auto* starter = h.world().createObject("Starter")->addComponent<BeginsFadeAtStart>();
    FadeTransition* fade = localCurtain(h);
    starter->fade = fade;
    int covered = 0;
    fade->onFadeOut([&] { ++covered; });
    // Only the covering is timed, since a local fade would now wait to be forced.
    EXPECT_NEAR(stepUntil(h, [&] { return covered > 0; }), kCover, kSlack);
}

TEST(FadeTransitionTest, AFadeWithoutTextureWarnsOnceAndStillCallsBack) {
    Harness h;
    // Keeps the expected warning out of the test output while h.log() still counts it. The setting
    // is global, so it is put back before the checks.
    toy::log::setQuiet(true);
    FadeTransition* fade = localCurtain(h);
    fade->fadeOutTexture = nullptr;
    int covered = 0;
    fade->onFadeOut([&] { ++covered; });
    h.step();
    fade->BeginFade();
    stepUntil(h, [&] { return covered > 0; });
    toy::log::setQuiet(false);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(overlayDraws(h), 0);
    // Covering takes about 74 frames, none of which has a texture to draw, yet the warning comes
    // once.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("no fadeOutTexture on 'Curtain'"), 1);
}

}  // namespace
