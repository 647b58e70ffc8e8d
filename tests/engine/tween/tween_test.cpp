/*
 * Tests single tweens on a bare TweenManager, advanced by hand with chosen frame lengths. Most
 * tests animate the value of a Probe, an Object that can be destroyed, through a getter and setter
 * that hold a reference to it. They cover timing and loops, control through handles, targets and
 * ids, and callbacks that change tweens while the manager is stepping through them. They also
 * check what becomes of a tween whose target dies, whose getter is missing or whose setter throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "toy/core/log.h"
#include "toy/tween/tween_manager.h"

namespace toy {
namespace {

// Something a tween can target and that can be destroyed.
struct Probe : Object {
    float value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    TweenManager tweens;
    float clock = 0;

    void run(float seconds, float dt) {
        // Rounds to whole frames, so a float quotient such as 29.999 still gives 30.
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) step(dt);
    }
    void step(float dt) {
        clock += dt;
        tweens.update(dt);
    }
    // Leaves the default curve in place; tests that check values midway set Linear. The lambdas
    // refer to p, so the tween must end, or p be destroyed as its target, before they could run on
    // a dead probe.
    TweenHandle tweenOf(Probe& p, float end, float seconds) {
        return tweens.to(
            p, [&p] { return p.value; }, [&p](const float& v) { p.value = v; }, end, seconds);
    }
};

TEST_F(TweenTest, LandsExactlyOnItsEndAndCompletesInTheFrameItEnds) {
    struct Case {
        float duration, dt;
        int frames;
    };
    // The frame count is the duration over the step, rounded up: 0.3 at 0.25 needs 2. Steps of
    // 1/60 and 0.1 aren't exact in binary, so the summed time may be off by a rounding error,
    // which mustn't cost an extra frame. A zero duration still waits for one update.
    const Case cases[] = {
        {0.5f, 0.125f, 4}, {0.5f, 1 / 60.0f, 30}, {0.3f, 0.25f, 2}, {2.0f, 0.1f, 20}, {0, 0.1f, 1}};
    for (const auto& c : cases) {
        Probe p;
        // Neither 0.1 nor 0.7 is exact in binary, so start plus difference could miss the end by a
        // bit; the checks below ask for exactly 0.7.
        p.value = 0.1f;
        int completions = 0;
        float completedAt = -1;
        TweenHandle h = tweenOf(p, 0.7f, c.duration).onComplete([&] {
            ++completions;
            completedAt = p.value;
        });
        for (int i = 1; i < c.frames; ++i) tweens.update(c.dt);
        EXPECT_EQ(completions, 0) << c.duration << " at " << c.dt;
        // One frame before the end. For the zero duration no update has run yet, so creating a
        // tween doesn't apply its end.
        EXPECT_NE(p.value, 0.7f) << c.duration << " at " << c.dt;
        tweens.update(c.dt);
        EXPECT_EQ(completions, 1) << c.duration << " at " << c.dt;
        EXPECT_EQ(completedAt, 0.7f) << "the end value is set before the completion runs";
        EXPECT_EQ(p.value, 0.7f);
        EXPECT_FALSE(h.valid()) << "discarded once complete";
        // One update more, to show that the completion doesn't repeat.
        tweens.update(c.dt);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, LoopsOfEachTypeCarryTimeOver) {
    struct Case {
        int loops;
        LoopType type;
        float dt;
        std::vector<std::pair<float, float>> want;  // (time, value)
        int steps;                                  // loop ends seen
        bool complete;
    };
    // Incremental goes on from where the last loop ended, so 1.5 loops give 1.5. The endless Yoyo
    // at 3.75 is in its fourth pass, heading back, at 0.25. In the last case a step of 1.25
    // crosses the loop end at 1 and carries 0.25 into the next loop.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0.25f, {{0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}}, 2, true},
        {2, LoopType::Restart, 0.25f, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2, 1}}, 2, true},
        {3, LoopType::Incremental, 0.25f, {{1.5f, 1.5f}, {3, 3}}, 3, true},
        {-1, LoopType::Yoyo, 0.25f, {{2.5f, 0.5f}, {3.75f, 0.25f}, {10, 0}}, 10, false},
        {3, LoopType::Restart, 1.25f, {{1.25f, 0.25f}, {2.5f, 0.5f}, {5, 1}}, 3, true},
    };
    for (const auto& c : cases) {
        Probe p;
        int steps = 0;
        bool complete = false;
        TweenHandle h = tweenOf(p, 1, 1)
                            .setEase(Ease::Linear)
                            .setLoops(c.loops, c.type)
                            .onStepComplete([&] { ++steps; })
                            .onComplete([&] { complete = true; });
        float t = 0;
        for (const auto& [at, value] : c.want) {
            // The small margin keeps rounding in t from adding an update too many.
            for (; t < at - 1e-4f; t += c.dt) tweens.update(c.dt);
            EXPECT_NEAR(p.value, value, 1e-5f) << c.loops << " loops, type " << int(c.type) << " at " << at;
        }
        EXPECT_EQ(steps, c.steps) << c.loops << " loops, type " << int(c.type);
        EXPECT_EQ(complete, c.complete) << c.loops << " loops, type " << int(c.type);
        // The endless tween would otherwise go on writing into p after it goes out of scope.
        h.kill();
    }
}

TEST_F(TweenTest, DelayPausePlayAndRestartWithItsDelay) {
    Probe p;
    int plays = 0, completions = 0;
    TweenHandle h = tweenOf(p, 1, 1)
                        .setEase(Ease::Linear)
                        .setDelay(0.5f)
                        .setAutoKill(false)
                        .onPlay([&] { ++plays; })
                        .onComplete([&] { ++completions; });
    run(0.5f, 0.25f);
    EXPECT_EQ(p.value, 0);
    // The delay is used up exactly here with nothing left over, so it counts as playing although
    // the value is still 0.
    EXPECT_EQ(plays, 1) << "starts moving the frame its delay runs out";
    run(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // One second has passed, but the delay isn't part of the elapsed time.
    EXPECT_FLOAT_EQ(h.elapsed(), 0.5f);

    h.pause();
    EXPECT_FALSE(h.isPlaying());
    run(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    h.play();
    run(0.5f, 0.25f);
    EXPECT_EQ(p.value, 1);
    // Resuming after the pause counts as a play of its own, besides the first start.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(h.valid()) << "kept: auto-kill is off";
    EXPECT_TRUE(h.isComplete());

    h.restart();
    EXPECT_EQ(p.value, 0) << "back at the start value at once";
    run(0.5f, 0.25f);
    EXPECT_EQ(p.value, 0) << "then waits its delay again";
    // Restarting works on a finished tween because it was kept. This second covers the whole
    // duration, and the start after the repeated delay is the third play.
    run(1, 0.25f);
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(plays, 3);
}

TEST_F(TweenTest, CallbacksMayKillCompleteOrRestartAnyTween) {
    Probe a, b;
    // Kills itself half-way: stays where it was, no completion.
    bool aComplete = false;
    TweenHandle ha = tweenOf(a, 1, 1).setEase(Ease::Linear).onComplete([&] { aComplete = true; });
    // Set in a separate statement because the callback uses ha, which must already hold the tween.
    ha.onUpdate([&] {
        if (a.value >= 0.5f) ha.kill();
    });
    // Kills a later tween by id from its own step.
    Probe c;
    // Made before the tween on b, so in the first frame it steps first and kills that one while b
    // is still 0.
    tweenOf(c, 1, 1).onUpdate([&] { tweens.kill("other"); });
    tweenOf(b, 1, 1).setId("other");
    // Completes itself from its first step: the end value, one completion.
    Probe d;
    int dComplete = 0;
    TweenHandle hd = tweenOf(d, 1, 10).onComplete([&] { ++dComplete; });
    hd.onUpdate([&] { hd.complete(); });
    // Restarts itself when done, once: plays twice.
    Probe e;
    int eRuns = 0;
    TweenHandle he = tweenOf(e, 1, 0.5f);
    he.onComplete([&] {
        // Without the count each completion would start the tween again and it would never end.
        if (++eRuns == 1) he.restart();
    });
    // Makes a new tween on completion: it starts moving the next frame.
    Probe f;
    // Added while the manager is stepping. It must not move in the same update, or f would already
    // have left 1 at the check below.
    tweenOf(f, 1, 0.25f).onComplete([&] { tweenOf(f, 0, 0.25f).setEase(Ease::Linear); });

    step(0.25f);
    EXPECT_EQ(f.value, 1) << "the tween made by a completion waits for the next frame";
    run(1.75f, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FALSE(aComplete);
    EXPECT_EQ(b.value, 0) << "killed before it moved";
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(dComplete, 1);
    EXPECT_EQ(eRuns, 2);
    EXPECT_EQ(f.value, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutCompletionOrCrash) {
    // Held by pointer so the test can destroy the target while the tween is still running.
    auto doomed = std::make_unique<Probe>();
    Probe* raw = doomed.get();
    int completions = 0, updates = 0;
    // The lambdas hold a raw pointer: after the destroy they must never run.
    TweenHandle h =
        tweens
            .to(
                *raw, [raw] { return raw->value; }, [raw](const float& v) { raw->value = v; }, 1.0f, 1)
            .onUpdate([&] { ++updates; })
            .onComplete([&] { ++completions; });
    run(0.5f, 0.25f);
    EXPECT_EQ(updates, 2);
    // Half-way through, after two updates. The manager has to notice the death before calling the
    // getter or setter, since raw now dangles.
    doomed.reset();
    run(1, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, KillCompletePauseAndPlayByTargetOrId) {
    Probe a, b;
    int aDone = 0, bDone = 0;
    tweenOf(a, 1, 1).setId("wave").onComplete([&] { ++aDone; });
    tweenOf(a, 1, 1).onComplete([&] { ++aDone; });
    tweenOf(b, 2, 1).setId("wave").onComplete([&] { ++bDone; });
    run(0.5f, 0.25f);
    EXPECT_TRUE(tweens.isTweening(a));

    // One tween on a and one on b carry this id; the second tween on a has none and keeps moving.
    EXPECT_EQ(tweens.pause("wave"), 2);
    run(0.25f, 0.25f);
    EXPECT_EQ(tweens.play(b), 1);
    // Matches by target, paused or not, so a's paused tween is taken as well.
    EXPECT_EQ(tweens.kill(a), 2);
    EXPECT_FALSE(tweens.isTweening(a));
    const float aStopped = a.value;
    // Just b's tween is left under the id. Completing it sets the end value and runs its callback
    // at once, without an update.
    EXPECT_EQ(tweens.complete("wave"), 1) << "the killed ones are gone";
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(bDone, 1);
    run(1, 0.25f);
    EXPECT_EQ(a.value, aStopped);
    EXPECT_EQ(aDone, 0);

    // kill(..., complete) runs the completion first, also with auto-kill off.
    Probe c;
    int cDone = 0;
    TweenHandle h = tweenOf(c, 3, 1).setAutoKill(false).onComplete([&] { ++cDone; });
    // No update has run yet, so the value 3 comes from the completion alone.
    EXPECT_EQ(tweens.kill(c, true), 1);
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(cDone, 1);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(tweens.kill(TweenTarget{}), 0) << "an empty target matches nothing";
}

TEST_F(TweenTest, ValuesOfEachKindAndRelativeEnds) {
    int count = 0;
    Vec2 v2{0, 0};
    Color colour = Color::white();
    float stepped = -1;
    Probe rel;
    rel.value = 2;
    tweens
        .to(
            TweenTarget(&count), [&] { return count; }, [&](const int& v) { count = v; }, 10, 1)
        .setEase(Ease::Linear);
    tweens
        .to(
            TweenTarget(&v2), [&] { return v2; }, [&](const Vec2& v) { v2 = v; }, Vec2(4, -2), 1)
        .setEase(Ease::Linear);
    tweens
        .to(
            TweenTarget(&colour), [&] { return colour; }, [&](const Color& c) { colour = c; }, Color::clear(),
            1)
        .setEase(Ease::Linear);
    tweens.value(10.0f, 20.0f, 1, [&](const float& v) { stepped = v; }).setEase(Ease::Linear);
    // Relative turns the end of 3 into a distance: from 2 to 5, so a quarter of the way is 2.75.
    tweenOf(rel, 3, 1).setRelative().setEase(Ease::Linear);
    // Quarter steps are exact in binary, which lets the values below be compared without a
    // tolerance.
    run(0.25f, 0.25f);
    EXPECT_EQ(count, 3) << "2.5 rounds to the nearest whole number";
    EXPECT_EQ(v2, Vec2(1, -0.5f));
    EXPECT_EQ(colour, Color(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(stepped, 12.5f);
    EXPECT_EQ(rel.value, 2.75f);
    run(0.75f, 0.25f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(colour, Color::clear());
    EXPECT_EQ(stepped, 20);
    EXPECT_EQ(rel.value, 5);
}

TEST_F(TweenTest, DelayedCallAndBadInput) {
    int calls = 0;
    TweenHandle call = tweens.delayedCall(0.5f, [&] { ++calls; });
    run(0.25f, 0.25f);
    EXPECT_EQ(calls, 0);
    run(0.25f, 0.25f);
    EXPECT_EQ(calls, 1);
    tweens.delayedCall(0.5f, [&] { ++calls; }).kill();
    run(1, 0.25f);
    EXPECT_EQ(calls, 1) << "a killed delayed call never runs";

    LogCapture log;
    log::setQuiet(true);
    Probe p;
    // Without a getter there is no start value to read, so the call logs a warning and returns an
    // invalid handle.
    EXPECT_FALSE(tweens
                     .to<float>(
                         p, nullptr, [](const float&) {}, 1, 1)
                     .valid());
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1);
    // A throwing setter stops its own tween only.
    Probe q;
    // Created before the tween on q, so it throws first in the update; q reaching 1 shows that the
    // exception is caught and the remaining tweens still step.
    tweens.to(
        p, [] { return 0.0f; }, [](const float&) { throw std::runtime_error("broken"); }, 1.0f, 1);
    tweenOf(q, 1, 0.5f);
    run(0.5f, 0.25f);
    EXPECT_EQ(q.value, 1);
    // The text of the exception ends up in the log.
    EXPECT_TRUE(log.contains("broken"));
    log::setQuiet(false);
}

}  // namespace
}  // namespace toy
