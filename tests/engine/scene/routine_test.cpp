/*
 * Tests coroutines run by a behaviour and calls delayed by method name, with time moving in fixed
 * steps of 0.1 s. Waiter notes what it did together with the frame number, so "after@6" means that
 * a wait ended in frame 6. A routine runs at once up to its first wait, then resumes during later
 * steps until it ends, is stopped, or its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

// Frames of 0.1 s make the timing easy to read: frame n starts at time n / 10.
constexpr float kStep = 0.1f;

class Waiter : public Behaviour {
    TOY_TYPE(Waiter)
public:
    std::vector<std::string> seen;
    void mark(const std::string& what) { seen.push_back(what + "@" + std::to_string(world().frameCount())); }

    Routine waitSeconds(double s) {
        mark("begin");
        co_await seconds(s);
        mark("after");
    }
    Routine frames() {
        co_await nextFrame();
        mark("next");
        co_await endOfFrame();
        mark("eof");
        co_await endOfFrame();
        mark("eof2");
    }
    Routine inner() {
        co_await seconds(0.2);
        mark("inner");
    }
    Routine outer() {
        co_await inner();
        mark("outer");
    }
    // Takes the tag by value so that it lives in the coroutine's own frame; a reference to the
    // caller's temporary would dangle after the first wait.
    Routine forever(std::string tag) {
        while (true) {
            mark(tag);
            co_await nextFrame();
        }
    }
    void Ping() { mark("ping"); }
    void describe(Describe& d) override { d.method("Ping", &Waiter::Ping); }
};

class RoutineTest : public ::testing::Test {
protected:
    testing::Harness h{{.frameStep = kStep}};
    // Declared after h, since members are initialised in order and this one needs the world.
    Waiter* w = h.world().createObject("w")->addComponent<Waiter>();
};

TEST_F(RoutineTest, SecondsResumeInFirstFrameWhoseTimeReachesTheEnd) {
    h.step();  // frame 1, time 0.1
    w->startRoutine(w->waitSeconds(0.5));
    h.step(4);  // times 0.2 .. 0.5
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@1"}));
    h.step();  // frame 6, time 0.6 = 0.1 + 0.5
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@1", "after@6"}));
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameWaitForTheNextFrameEndOfFrameForThisOne) {
    h.step();
    w->startRoutine(w->frames());
    w->startRoutine(w->waitSeconds(0));
    h.step();
    // A wait of 0 still costs a frame: begun in frame 1, resumed in frame 2.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"begin@1", "next@2", "after@2", "eof@2"}));
    h.step();
    // The second endOfFrame is awaited at the end of frame 2 and is not met by that same moment,
    // so it resumes in frame 3.
    EXPECT_EQ(w->seen.back(), "eof2@3");
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    w->startRoutine(w->outer());  // at time 0
    h.step();
    EXPECT_TRUE(w->seen.empty());
    h.step();  // time 0.2
    // The parent resumes in the same frame its inner routine ends, not one later.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"inner@2", "outer@2"}));
}

TEST_F(RoutineTest, StopByNameStopsEveryInstanceButNotOthers) {
    w->startRoutine("spin", w->forever("a"));
    w->startRoutine("spin", w->forever("b"));
    RoutineHandle other = w->startRoutine("keep", w->forever("c"));
    h.step();
    w->stopRoutine("spin");
    w->seen.clear();
    h.step();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"c@2"}));
    w->stopRoutine(other);
    h.step();
    EXPECT_EQ(w->seen.size(), 1u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesDisablingDoesNot) {
    w->startRoutine(w->forever("x"));
    w->setEnabled(false);
    h.step();
    // One mark comes from starting the routine, the other from the step.
    EXPECT_EQ(w->seen.size(), 2u) << "a disabled behaviour keeps its routines";
    w->object().setActive(false);
    h.step();
    w->object().setActive(true);
    h.step();
    // Activating the object again does not bring the routine back.
    EXPECT_EQ(w->seen.size(), 2u);
    EXPECT_EQ(h.world().runningRoutines(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutinesSafely) {
    w->startRoutine(w->waitSeconds(0.1));
    h.world().destroy(&w->object());
    h.step(3);
    EXPECT_EQ(h.world().runningRoutines(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCancel) {
    h.step();
    w->invoke("Ping", 0.3f);
    w->invoke("Ping", 0.5f);
    h.step(3);
    // The calls were made in frame 1, at 0.1 s: adding 0.3 s gives frame 4, while the other one,
    // due in frame 6, is still pending.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"ping@4"}));
    EXPECT_TRUE(w->isInvoking("Ping"));
    w->cancelInvoke("Ping");
    h.step(5);
    EXPECT_EQ(w->seen.size(), 1u);

    w->invokeRepeating("Ping", 0.1f, 0.2f);
    h.step(5);
    EXPECT_EQ(w->seen.size(), 4u);  // at +0.1, +0.3, +0.5
    w->cancelInvoke();
    h.step(5);
    EXPECT_EQ(w->seen.size(), 4u);
}

TEST_F(RoutineTest, UnknownDelayedMethodWarns) {
    w->invoke("Nope", 0.1f);
    // The name is checked when invoke is called, so the warning is there before a step has run.
    EXPECT_EQ(h.log().count("has no method 'Nope'", LogLevel::Warning), 1);
    h.step(3);
}

}  // namespace
TOY_REGISTER(Waiter);
}  // namespace toy::test
