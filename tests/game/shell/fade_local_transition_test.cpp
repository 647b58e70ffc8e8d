/*
 * Checks a fade that covers the screen, calls back, uncovers by itself and calls back again. The
 * tests build a curtain in code, begin a fade and step frames until a callback's counter moves,
 * then compare the game time that took with kCover and kUncover. An idle curtain switches itself
 * off on its first frame, and a finished fade switches it off again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "shell/fade_local_transition.h"
#include "toy/render/renderer.h"
#include "toy/testing/harness.h"

namespace {

using toy::testing::Harness;

constexpr float kFrame = 1.0f / 60.0f;
// A fade ends a frame or two after its alpha does: the callbacks run in the next update.
constexpr float kSlack = 2.5f * kFrame;
// 0.8 alpha per second: covering starts at 0.1, uncovering at 1.
constexpr float kCover = 0.9f / 0.8f;
// 1 / 0.8 = 1.25 s, a little longer than the 0.9 / 0.8 = 1.125 s of covering.
constexpr float kUncover = 1.0f / 0.8f;

// Gives the game time taken, 0 if the condition already holds. Reaching the limit is no failure in
// itself: the caller sees it as a time far outside the expected range.
float stepUntil(Harness& h, const std::function<bool()>& done, float limit = 5) {
    const float start = h.world().time();
    while (!done() && h.world().time() - start < limit) h.step();
    return h.world().time() - start;
}

// Returned before its first frame, so a test can add its callbacks and then step once to let the
// curtain settle.
FadeLocalTransition* curtain(Harness& h) {
    auto* fade = h.world().createObject("Curtain")->addComponent<FadeLocalTransition>();
    fade->fadeOutTexture = toy::Texture::create(toy::Image(4, 4, toy::Color::black()));
    return fade;
}

TEST(FadeLocalTransitionTest, CoversCallsBackUncoversAtOnceAndCanRunAgain) {
    Harness h;
    FadeLocalTransition* fade = curtain(h);
    int covered = 0, cleared = 0;
    float peak = 0;
    fade->onFadeOut([&] {
        ++covered;
        EXPECT_EQ(fade->alpha, 1);
    });
    fade->onFadeComplete([&] {
        ++cleared;
        EXPECT_EQ(fade->alpha, 0);
        EXPECT_FALSE(fade->object().activeSelf());
    });
    h.step();
    EXPECT_FALSE(fade->object().activeSelf());
    EXPECT_TRUE(fade->isComplete());

    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(fade->BeginFade()) << run;
        EXPECT_FALSE(fade->isComplete());
        EXPECT_NEAR(stepUntil(h, [&] { return covered == run; }), kCover, kSlack) << run;
        EXPECT_FALSE(fade->BeginFade()) << "a running fade refuses another";
        // The condition doubles as a probe of each uncovering frame: it records the highest alpha
        // and expects one overlay draw. It returns before these checks once the fade has cleared,
        // as nothing is drawn then.
        const float uncover = stepUntil(h, [&] {
            if (cleared == run) return true;
            peak = std::max(peak, fade->alpha);
            EXPECT_EQ(h.world().system<toy::Renderer>().overlay().commandCount(), 1);
            return false;
        });
        EXPECT_NEAR(uncover, kUncover, kSlack) << run;
        EXPECT_EQ(covered, run) << "the covered moment is handled once";
        EXPECT_TRUE(fade->isComplete());
        EXPECT_FALSE(fade->isActive);
    }
    // The probe first looks right after the frame that counted the cover, so a peak below 1 means
    // alpha had begun to fall in that same frame.
    EXPECT_LT(peak, 1) << "the uncovering starts right after the covered moment";
    // Half a second more, to show that no late callback or draw follows.
    h.step(30);
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(h.world().system<toy::Renderer>().overlay().commandCount(), 0);
}

TEST(FadeLocalTransitionTest, ForceFadeInUncoversBeforeTheScreenIsCovered) {
    Harness h;
    FadeLocalTransition* fade = curtain(h);
    int covered = 0, cleared = 0;
    fade->onFadeOut([&] { ++covered; });
    fade->onFadeComplete([&] { ++cleared; });
    h.step();
    fade->BeginFade();
    // Alpha is then about 0.1 + 0.5 * 0.8 = 0.5, well short of covered, so the covered callback
    // must be left out while the complete one still runs.
    h.stepFor(0.5f);
    fade->forceFadeIn();
    stepUntil(h, [&] { return cleared > 0; });
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(fade->isComplete());
}

class BeginsFadeAtStart : public toy::Behaviour {
    TOY_TYPE(BeginsFadeAtStart)

public:
    void onStart() override { fade->BeginFade(); }
    toy::Ref<FadeLocalTransition> fade;
};

TEST(FadeLocalTransitionTest, AFadeBegunBeforeItsFirstFrameKeepsRunning) {
    Harness h;
    // Created before the curtain so that its onStart comes first and the fade is already running
    // when the curtain has its first frame, the one that switches an idle curtain off.
    auto* starter = h.world().createObject("Starter")->addComponent<BeginsFadeAtStart>();
    FadeLocalTransition* fade = curtain(h);
    starter->fade = fade;
    int cleared = 0;
    fade->onFadeComplete([&] { ++cleared; });
    h.step();
    EXPECT_TRUE(fade->object().activeSelf());
    // 1.125 + 1.25 = 2.375 s, with one slack for each half of the fade.
    EXPECT_NEAR(stepUntil(h, [&] { return cleared > 0; }), kCover + kUncover, 2 * kSlack);
}

}  // namespace
