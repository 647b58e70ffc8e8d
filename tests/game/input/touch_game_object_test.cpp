/*
 * Runs a TouchGameObject through scripted frames of finger input and checks which finger it holds,
 * what it reports and which ids stand in the shared TouchHandlerInterface::fingerIds. Most tests
 * hand a table of Hold steps to hold(), which acts, clears the journal, steps one frame and
 * compares the outcome. The fixture makes the dispatcher before the object, since the object hears
 * of fingers through it. The scale animation tests build on the same fixture and watch the size of
 * the target.
 */
#include <gtest/gtest.h>

#include "input/tgo_scale_animation.h"
#include "input/touch_game_object.h"
#include "input/touch_handler_extended.h"
#include "input_fixture.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_image.h"

namespace input_test {
namespace {

using Strings = std::vector<std::string>;

// One frame: what the finger does, what the object reports, and its state afterwards.
struct Hold {
    const char* what;
    // Runs before the frame; left empty, the frame passes with no new input.
    std::function<void()> act;
    // The exact notes of that one frame, in order; an empty list means that nothing may be
    // reported.
    Strings reports;
    // The finger id held after the frame, or -1 for none.
    int held;
    // True only for a finger that landed on the object: one taken by sliding in is held with this
    // false.
    bool touching;
    // The whole shared list, so an id left behind by an earlier step shows up here.
    std::vector<int> claimed;
};

// A TouchGameObject on a 2 x 2 box at the origin, another box at (4, 0); the object's
// events and slots write into `journal`.
class TouchGameObjectTest : public InputTest {
protected:
    // Init comes first because a listener that starts without a dispatcher is never registered;
    // the step then lets the object start. The other box has no TouchGameObject, so a finger on it
    // is claimed by nobody.
    TouchGameObjectTest() {
        TouchHandlerExtended::Init();
        target = touchable("Box", {0, 0});
        box("Other", {4, 0});
        h.step();
    }

    // Events note the object's name and slots the finger id, both into one journal, so their order
    // is tested too: the event comes before the slot. The lambdas copy `name` because they outlive
    // the call.
    TouchGameObject* touchable(const std::string& name, toy::Vec2 at) {
        auto* t = box(name, at)->addComponent<TouchGameObject>();
        t->onTouched.add([this, name] { journal.push_back(name + " onTouched"); });
        t->offTouched.add([this, name] { journal.push_back(name + " offTouched"); });
        t->onTouchBegan([this](int f, toy::Vec2) { journal.push_back("began slot " + std::to_string(f)); });
        t->onTouchEnded([this](int f, toy::Vec2) { journal.push_back("ended slot " + std::to_string(f)); });
        return t;
    }

    // The journal is cleared between the action and the frame, so the reports are only what the
    // dispatcher's frame brought about. The steps build on each other: each begins in the state
    // the one before it left.
    void hold(const std::vector<Hold>& steps) {
        for (const Hold& s : steps) {
            if (s.act) s.act();
            journal.clear();
            h.step();
            EXPECT_EQ(journal, s.reports) << s.what;
            EXPECT_EQ(target->actualTouchFingerId, s.held) << s.what;
            // Tied to the held finger in every step, which is why Hold has no column for it.
            EXPECT_EQ(target->isOutGameObject, s.held == -1) << s.what;
            EXPECT_EQ(target->isTouching, s.touching) << s.what;
            EXPECT_EQ(*TouchHandlerInterface::fingerIds, s.claimed) << s.what;
        }
    }

    // Both lists name finger 0; a test with another finger has to spell out its reports.
    const Strings taken{"Box onTouched", "began slot 0"};
    const Strings letGo{"Box offTouched", "ended slot 0"};
    TouchGameObject* target;
    Strings journal;
};

// The box reaches 1 unit from the origin, so (0.9, 0.9) is still on it, while (4, 0) and (0, 3)
// are off. A finger that slides back is taken again with the same reports as a landing, but
// isTouching stays false.
TEST_F(TouchGameObjectTest, FollowsAFingerOnItAndOneThatSlidesIn) {
    const toy::Vec2 on = screen({0.5f, 0}), edge = screen({0.9f, 0.9f}), other = screen({4, 0}),
                    beside = screen({0, 3});
    hold({
        {"land on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"move on it", [&] { h.touchMove(0, edge); }, {}, 0, true, {0}},
        {"slide onto the other box", [&] { h.touchMove(0, other); }, letGo, -1, false, {}},
        {"slide back", [&] { h.touchMove(0, on); }, taken, 0, false, {0}},
        {"slide off into nothing", [&] { h.touchMove(0, beside); }, letGo, -1, false, {}},
        {"slide back again", [&] { h.touchMove(0, on); }, taken, 0, false, {0}},
        {"lift off it in one go",
         [&] { h.touchMove(0, beside), h.touchUp(0, beside); },
         letGo,
         -1,
         false,
         {}},
        {"land beside", [&] { h.touchDown(0, beside); }, {}, -1, false, {}},
        {"lift beside", [&] { h.touchUp(0, beside); }, {}, -1, false, {}},
        {"land on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"lift on it", [&] { h.touchUp(0, on); }, letGo, -1, false, {}},
    });
}

// The flag only bars entry: a finger that landed on the object is still let go when it slides off.
TEST_F(TouchGameObjectTest, WithoutTouchFromOutAFingerSlidingInIsIgnored) {
    target->touchFromOut = false;
    const toy::Vec2 on = screen({0, 0}), beside = screen({0, 3});
    hold({
        {"land beside", [&] { h.touchDown(0, beside); }, {}, -1, false, {}},
        {"slide on", [&] { h.touchMove(0, on); }, {}, -1, false, {}},
        {"lift on it", [&] { h.touchUp(0, on); }, {}, -1, false, {}},
        {"land on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"slide off", [&] { h.touchMove(0, beside); }, letGo, -1, false, {}},
    });
}

// Finger 1 is neither reported nor claimed while finger 0 is held. The frame in which 0 lifts does
// both halves of the handover, release first, and since finger 1 had slid in, isTouching ends up
// false.
TEST_F(TouchGameObjectTest, AHeldObjectTakesNoSecondFinger) {
    const toy::Vec2 on = screen({0, 0}), beside = screen({0, 3});
    hold({
        {"finger 0 lands on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"finger 1 lands beside", [&] { h.touchDown(1, beside); }, {}, 0, true, {0}},
        {"finger 1 slides on", [&] { h.touchMove(1, on); }, {}, 0, true, {0}},
        {"finger 0 lifts; finger 1, still on it, is taken",
         [&] { h.touchUp(0, on); },
         {"Box offTouched", "ended slot 0", "Box onTouched", "began slot 1"},
         1,
         false,
         {1}},
        {"finger 1 lifts", [&] { h.touchUp(1, on); }, {"Box offTouched", "ended slot 1"}, -1, false, {}},
    });
}

// A cancel sends no end, so the object goes on holding id 0. The new landing beside it gives only
// a began, which does not release; the pressed of the following frame, off the object, does.
TEST_F(TouchGameObjectTest, ACanceledFingerIsKeptUntilItsIdComesBack) {
    const toy::Vec2 on = screen({0, 0}), beside = screen({0, 3});
    hold({
        {"land on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"canceled", [&] { world().input().fingerCancel(0); }, {}, 0, true, {0}},
        {"the same id lands beside", [&] { h.touchDown(0, beside); }, {}, 0, true, {0}},
        {"and is pressed off the object", nullptr, letGo, -1, false, {}},
    });
}

// Re-enabling resets the object without any report. Id 0 stays in the shared list, and the later
// lift does not remove it, as the object no longer holds that finger.
TEST_F(TouchGameObjectTest, ReEnablingFreesItAndLeavesTheClaimedFingers) {
    const toy::Vec2 on = screen({0, 0});
    hold({
        {"land on it", [&] { h.touchDown(0, on); }, taken, 0, true, {0}},
        {"disabled and enabled",
         [&] { target->setEnabled(false), target->setEnabled(true); },
         {},
         -1,
         false,
         {0}},
        {"lift", [&] { h.touchUp(0, on); }, {}, -1, false, {0}},
    });
}

TEST_F(TouchGameObjectTest, TwoOnOneObjectTheFirstRegisteredTakesTheFinger) {
    auto* second = target->object().addComponent<TouchGameObject>();
    // Lets the second component start, and so register after the first, before the finger lands.
    h.step();
    h.touchDown(0, screen({0, 0}));
    h.step();
    EXPECT_EQ(target->actualTouchFingerId, 0);
    EXPECT_EQ(second->actualTouchFingerId, -1);
    EXPECT_TRUE(second->isOutGameObject);
    EXPECT_EQ(*TouchHandlerInterface::fingerIds, std::vector<int>{0});
}

TEST_F(TouchGameObjectTest, UIOverTheObjectBlocksOnlyWhenNotForcedThrough) {
    auto* canvas = world().createObject("Canvas")->addComponent<toy::Canvas>();
    toy::SceneObject* panel = world().createObject("Panel", &canvas->transform());
    panel->transform().makeRect() = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
    toy::RectLayout::place(panel->transform());
    panel->addComponent<toy::UiImage>();
    // Both points lie on the box and only the first is under the panel, so a difference between
    // them comes from the UI alone.
    const toy::Vec2 under = screen({0, 0}), clear = screen({0.9f, 0.9f});
    struct Case {
        const char* what;
        bool forceThroughUI;
        toy::Vec2 at;
        int held;
    };
    const Case cases[] = {
        {"forced through, under the panel", true, under, 0},
        {"not forced, under the panel", false, under, -1},
        {"not forced, beside the panel", false, clear, 0},
    };
    for (const Case& c : cases) {
        target->setThroughUI(c.forceThroughUI);
        h.touchDown(0, c.at);
        h.step();
        EXPECT_EQ(target->actualTouchFingerId, c.held) << c.what;
        // Frees the object before the next case, which uses the same finger id.
        h.touchUp(0, c.at);
        h.step();
    }
}

class TGOScaleAnimationTest : public TouchGameObjectTest {
protected:
    // The scale is set before the step in which the component starts; with 0, the warning is
    // already in the log when this returns.
    TGOScaleAnimation* pulse(float scale) {
        auto* p = target->object().addComponent<TGOScaleAnimation>();
        p->scale = scale;
        h.step();
        return p;
    }
    float size() const { return target->transform().localScale().x; }
    // Steps only after the press: the lift waits for the caller's next step.
    void tap() {
        h.touchDown(0, screen({0, 0}));
        h.step();
        h.touchUp(0, screen({0, 0}));
    }
};

// The scale is a target size, not a factor: from 1.5 the pulse goes to 3, not to 4.5. The second
// tap comes at the peak, and one frame later the size is back near 1.5, so a take does not start
// from the current size.
TEST_F(TGOScaleAnimationTest, ATakePulsesOutAndBackAndATapMidwayStartsOver) {
    // Done before the pulse is added, so 1.5 is the original size it returns to.
    target->transform().setLocalScale({1.5f, 1.5f, 1});
    pulse(3);
    EXPECT_EQ(journal, Strings{}) << "both slots now belong to the pulse";
    tap();
    h.stepFor(0.25f);
    EXPECT_NEAR(size(), 3, 0.05f) << "out to the scale in a quarter second";
    tap();
    EXPECT_NEAR(size(), 1.5f, 0.05f) << "a new take starts from the original scale";
    h.stepFor(0.5f);
    EXPECT_FLOAT_EQ(size(), 1.5f) << "and comes back after half a second";
    EXPECT_EQ(journal, Strings({"Box onTouched", "Box offTouched", "Box onTouched", "Box offTouched"}))
        << "the companion slots were replaced; the events still fire";
}

TEST_F(TGOScaleAnimationTest, ANonPositiveScaleIsReportedAndDoesNotPulse) {
    pulse(0);
    EXPECT_EQ(h.log().count("not positive", toy::LogLevel::Warning), 1);
    tap();
    h.step(10);
    EXPECT_FLOAT_EQ(size(), 1);
}

// The missing companion leaves the reference empty and is not worth a warning.
TEST_F(TGOScaleAnimationTest, WithoutATouchGameObjectItDoesNothing) {
    auto* lone = world().createObject("Lone")->addComponent<TGOScaleAnimation>();
    lone->scale = 2;
    h.step();
    EXPECT_FALSE(lone->touchGameObject);
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace input_test
