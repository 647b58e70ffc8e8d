/*
 * Plays sequences of tweens against a bare TweenManager, with no world or frame loop: the tests
 * call update themselves through run. The items write into the fixture's floats, so where the
 * timeline stands can be read from the values at a given time. The tests build a timeline, advance
 * it part of the way, check values and callbacks, and then let it finish, complete it or kill it.
 * Misuse is checked through the warnings it logs, as the calls themselves don't fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "toy/core/log.h"
#include "toy/tween/tween_manager.h"

namespace toy {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    TweenManager tweens;
    float a = 0, b = 0, c = 0, d = 0;

    // The float's address serves as the target. Linear replaces the default curve so that expected
    // values are plain fractions: half the time gives half the way.
    TweenHandle linear(float& v, float end, float seconds) {
        return tweens
            .to(
                TweenTarget(&v), [&v] { return v; }, [&v](const float& x) { v = x; }, end, seconds)
            .setEase(Ease::Linear);
    }
    void run(float seconds, float dt = 0.125f) {
        // Rounding keeps a quotient just under a whole number from losing a frame. The default
        // step of 0.125 is exact in binary, so times add up without error.
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) tweens.update(dt);
    }
};

TEST_F(SequenceTest, PlacesItemsByAppendJoinInsertIntervalAndCallback) {
    std::map<std::string, float> endedAt;
    SequenceHandle s = tweens.sequence();
    // Returns a callback that notes the sequence's own time under a label. The label is captured
    // by value because the parameter is gone by the time the callback runs; s and endedAt are
    // captured by reference.
    const auto mark = [&](const char* what) { return [&, what] { endedAt[what] = s.elapsed(); }; };
    s.append(linear(a, 1, 0.5f).onComplete(mark("a")))                            // 0 .. 0.5
        .join(linear(b, 1, 0.25f).onComplete(mark("b")))                          // 0 .. 0.25
        .appendInterval(0.25f)                                                    // to 0.75
        .appendCallback(mark("callback"))                                         // 0.75
        .append(linear(c, 1, 0.5f).onComplete(mark("c")))                         // 0.75 .. 1.25
        .insert(0.25f, linear(d, 1, 0.5f).setDelay(0.25f).onComplete(mark("d")))  // 0.5 .. 1
        .insertCallback(2, mark("last"));
    s.onComplete(mark("sequence"));
    // The callback at 2 sets the length, well past the end of the last tween at 1.25.
    EXPECT_FLOAT_EQ(s.duration(), 2);
    EXPECT_EQ(tweens.activeCount(), 1) << "the items left the free tweens";

    run(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 0) << "its delay moved its start to 0.5";
    // At 0.75 d is 0.25 into its 0.5 seconds, so half-way, and c is just about to start.
    run(0.25f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_EQ(c, 0);
    run(1.25f);
    const std::map<std::string, float> want{{"a", 0.5f}, {"b", 0.25f},   {"callback", 0.75f}, {"c", 1.25f},
                                            {"d", 1.0f}, {"last", 2.0f}, {"sequence", 2.0f}};
    EXPECT_EQ(endedAt, want);
    // The handle still answered elapsed() inside the completion callback, which recorded 2, but
    // goes invalid once the sequence is discarded.
    EXPECT_FALSE(s.valid());
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, float>> want;  // (time, a)
        int callbacks;
    };
    // One pass takes 1 second: a goes to 1, then from 1 to 3. Restart at 0.875 is three quarters
    // through the second tween, 1 + 2 * 0.75 = 2.5. Yoyo at 1.5 is half-way back, where a was 1.
    const Case cases[] = {
        // The callback at the end is reached once: the way back leaves from it.
        {LoopType::Yoyo, {{0.5f, 1}, {1, 3}, {1.5f, 1}, {2, 0}}, 1},
        // At 1 the second run has begun: back at the start.
        {LoopType::Restart, {{0.5f, 1}, {0.875f, 2.5f}, {1, 0}, {1.25f, 0.5f}, {2, 3}}, 2},
    };
    for (const auto& cs : cases) {
        a = 0;
        int callbacks = 0;
        tweens.sequence()
            .append(linear(a, 1, 0.5f))
            .append(linear(a, 3, 0.5f))
            .appendCallback([&] { ++callbacks; })
            .setLoops(2, cs.type);
        float t = 0;
        for (const auto& [at, value] : cs.want) {
            // Case times are absolute, while run takes the time to add.
            run(at - t);
            t = at;
            EXPECT_FLOAT_EQ(a, value) << "type " << int(cs.type) << " at " << at;
        }
        EXPECT_EQ(callbacks, cs.callbacks) << "type " << int(cs.type);
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineAndKillStopsIt) {
    std::vector<std::string> calls;
    SequenceHandle s = tweens.sequence()
                           .append(linear(a, 1, 1))
                           .appendCallback([&] { calls.push_back("middle"); })
                           .append(linear(b, 2, 1));
    s.onComplete([&] { calls.push_back("done"); });
    run(0.5f);
    // At 0.5 a is half-way and b hasn't begun. Completing still passes through the rest in order,
    // so the middle callback comes before the sequence's own completion.
    s.complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "done"}));

    int fired = 0;
    tweens.sequence().append(linear(c, 1, 1)).appendCallback([&] { ++fired; }).setId("doomed");
    run(0.5f);
    // The count is of sequences, not of the items inside. c stays at the 0.5 it had reached, and
    // the callback at 1 is never reached.
    EXPECT_EQ(tweens.kill("doomed"), 1);
    run(1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(fired, 0);
}

TEST_F(SequenceTest, RefusesItemsItCannotTake) {
    LogCapture log;
    // Keeps the expected warnings off stderr; the capture above still counts them.
    log::setQuiet(true);
    TweenHandle running = linear(a, 1, 1);
    // One frame is enough for the tween to count as started, after which no sequence takes it.
    run(0.125f);
    SequenceHandle first = tweens.sequence();
    first.append(running);
    EXPECT_EQ(log.count("cannot be added", LogLevel::Warning), 1) << "it has started";

    TweenHandle inFirst = linear(b, 1, 1);
    first.append(inFirst);
    tweens.sequence().append(inFirst);
    EXPECT_EQ(log.count("cannot be added", LogLevel::Warning), 2) << "it is in another sequence";
    // An item has no playback of its own once inside a sequence, so pausing it through its handle
    // gives a warning.
    inFirst.pause();
    EXPECT_EQ(log.count("acts on the sequence", LogLevel::Warning), 1);

    first.append(linear(c, 1, 1).setLoops(-1));
    // b and c at one second each make 2, so the refused tween from above added nothing.
    EXPECT_FLOAT_EQ(first.duration(), 2) << "an endless tween plays once inside";
    // This frame starts the sequence and closes it to new items: the append after it warns and
    // leaves the length at 2.
    run(0.125f);
    first.append(linear(d, 1, 1));
    EXPECT_EQ(log.count("once it has started", LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(first.duration(), 2);
    log::setQuiet(false);
}

TEST_F(SequenceTest, KilledItemStopsWhileTheRestPlaysOn) {
    bool done = false;
    TweenHandle second = linear(b, 1, 1);
    tweens.sequence().append(linear(a, 1, 1)).join(second).append(linear(c, 1, 1)).onComplete([&] {
        done = true;
    });
    run(0.5f);
    second.kill();
    // Reaches 2 seconds in total, one for the joined pair and one for c. Killing b neither
    // shortens the timeline nor moves c.
    run(1.5f);
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace toy
