/*
 * Drives the UI animator on elements of an overlay canvas and checks entrances, mirrored
 * transitions, rotation and scale against positions in pixels. The fixture owns one world and one
 * canvas, and `element` adds animators to it with linear easing over one second, so 100 steps make
 * a full run. Tests change the fields before stepping, since the tween is made from them. Enabling
 * an element again can start its entrance afresh, which is tracked through `runAgain`, and each
 * tween is reachable through an id made from the element's name.
 */
#include <gtest/gtest.h>

#include "motion/animate_ui.h"
#include "toy/testing/harness.h"
#include "toy/tween/tween_manager.h"
#include "toy/ui/canvas.h"

namespace {

using Type = AnimateUI::TypeAnimation;
using Direction = AnimateUI::EntranceDirection;
using Orientation = AnimateUI::EntranceOrientation;

// A 1280 x 720 screen at 100 frames a second, with an overlay canvas whose units are pixels.
class AnimateUITest : public ::testing::Test {
protected:
    AnimateUITest() : h({.frameStep = 0.01f}) {
        canvas = h.world().createObject("Canvas")->addComponent<toy::Canvas>();
    }

    // A linear, one-second animator on an element at `anchored` from the canvas's centre.
    AnimateUI* element(const std::string& name, toy::Vec2 anchored = {100, 50}) {
        toy::SceneObject* o = h.world().createObject(name, &canvas->transform());
        o->transform().makeRect().anchoredPosition = anchored;
        // Refreshed before the animator is added, so that the anchored position already counts in
        // the element's place on screen: (640 + 100, 360 + 50) = (740, 410) by default.
        canvas->refresh();
        auto* a = o->addComponent<AnimateUI>();
        a->ease = toy::Ease::Linear;
        a->duration = 1;
        // Set here so that most tests run without calling `play`. The test of the waiting entrance
        // turns it off again.
        a->playInit = true;
        return a;
    }

    toy::Vec3 at(AnimateUI* a) { return a->transform().position(); }

    // Declared before the canvas pointer and built in the initializer list, so the world exists
    // when the constructor's body creates the canvas in it.
    toy::testing::Harness h;
    toy::Canvas* canvas = nullptr;
};

TEST_F(AnimateUITest, EntranceComesFromOrGoesToOneScreenAway) {
    struct Case {
        Direction direction;
        Orientation orientation;
        toy::Vec2 from, to;
    };
    // The element's place is (740, 410): the screen's centre plus its anchored position.
    const Case cases[] = {
        {Direction::Left, Orientation::In, {-540, 410}, {740, 410}},
        {Direction::Right, Orientation::In, {2020, 410}, {740, 410}},
        {Direction::Top, Orientation::In, {740, 1130}, {740, 410}},
        {Direction::Bottom, Orientation::In, {740, -310}, {740, 410}},
        {Direction::Left, Orientation::Out, {740, 410}, {-540, 410}},
        {Direction::Top, Orientation::Out, {740, 410}, {740, 1130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << "/" << int(c.orientation));
        AnimateUI* a = element("Banner");
        a->entranceDirection = c.direction;
        a->entranceOrientation = c.orientation;
        h.step();
        // The first step already covers a hundredth of the way. Coming from the left that is 12.8
        // of 1280 pixels, so x is -527.2 and not -540.
        const toy::Vec2 firstStep = c.from + (c.to - c.from) * 0.01f;
        EXPECT_NEAR(at(a).x, firstStep.x, 1e-2f);
        EXPECT_NEAR(at(a).y, firstStep.y, 1e-2f);
        h.step(49);
        EXPECT_NEAR(at(a).x, (c.from.x + c.to.x) / 2, 1e-2f);
        EXPECT_NEAR(at(a).y, (c.from.y + c.to.y) / 2, 1e-2f);
        h.step(50);
        EXPECT_NEAR(at(a).x, c.to.x, 1e-3f);
        EXPECT_NEAR(at(a).y, c.to.y, 1e-3f);
        // The next case uses the name "Banner" again, and the tween's id is built from the name,
        // so the old element goes first, with a step to complete its removal.
        h.world().destroy(&a->object());
        h.step();
    }
}

TEST_F(AnimateUITest, EntranceWaitsForPlayByDefaultAndRunsAgainWhenReenabled) {
    AnimateUI* a = element("Panel");
    a->playInit = false;
    a->entranceDirection = Direction::Left;
    h.step(50);
    // The move to the starting place does not wait for `play`; only the travel does. Without it
    // the panel would be visible in its final place beforehand.
    EXPECT_FLOAT_EQ(at(a).x, -540) << "placed off screen, waiting";
    a->play();
    h.step(100);
    EXPECT_FLOAT_EQ(at(a).x, 740);
    EXPECT_TRUE(a->runAgain);

    a->object().setActive(false);
    h.step(10);
    a->object().setActive(true);
    // Checked with no step in between: enabling the object is itself enough to put it back off
    // screen and clear the flag.
    EXPECT_FALSE(a->runAgain);
    EXPECT_FLOAT_EQ(at(a).x, -540) << "off screen again";
    a->play();
    h.step(100);
    EXPECT_FLOAT_EQ(at(a).x, 740);
    // The panel has run twice, yet one tween answers to its id. Had the first been kept, the count
    // would be 2.
    EXPECT_EQ(h.world().system<toy::TweenManager>().kill("general_ui_Panel"), 1)
        << "the new run replaced the old";

    AnimateUI* looping = element("Looping");
    looping->repeat = true;
    looping->entranceDirection = Direction::Top;
    // Three times the duration, so the flag would have been set by now if a repeating tween set it
    // the way a single run does.
    h.step(300);
    EXPECT_FALSE(looping->runAgain) << "a repeating tween does not run again on enable";
}

TEST_F(AnimateUITest, TransitionMirrorsAtEachTurn) {
    struct Case {
        AnimateUI::OrientationType axis;
        // Pointers to member functions let one loop body test both axes. For X, `right()` flips
        // its x between 1 and -1 while `up()` keeps a y of 1; for Y the two swap roles.
        toy::Vec3 (toy::Transform::*face)() const;  // the axis that turns over
        toy::Vec3 (toy::Transform::*kept)() const;  // the one that stays
    };
    const Case cases[] = {{AnimateUI::OrientationType::X, &toy::Transform::right, &toy::Transform::up},
                          {AnimateUI::OrientationType::Y, &toy::Transform::up, &toy::Transform::right}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.axis));
        AnimateUI* a = element("Fish", {0, 0});
        a->typeAnimation = Type::Transition;
        a->transitionOrientation = c.axis;
        a->transitionRange = 200;
        a->transitionBackEffect = true;
        a->repeat = true;
        a->infinite = true;
        a->loopType = toy::LoopType::Yoyo;
        const int axis = c.axis == AnimateUI::OrientationType::X ? 0 : 1;
        auto facing = [&] { return ((a->transform()).*c.face)()[axis]; };
        auto local = [&] { return a->transform().localPosition()[axis]; };

        // The element starts at local 0 and the range is 200, so the half-move ends at 100 after
        // 50 steps, and every later turn comes 100 steps on, at -100 and then 100. This first look
        // falls in the middle of the half-move, before any turn.
        h.step(25);
        EXPECT_NEAR(facing(), 1, 1e-4f) << "as placed on the way out";
        h.step(25);
        EXPECT_NEAR(local(), 100, 1e-3f);
        EXPECT_NEAR(facing(), -1, 1e-4f) << "turned over at the first turn";
        h.step(100);
        EXPECT_NEAR(local(), -100, 1e-3f);
        EXPECT_NEAR(facing(), 1, 1e-4f) << "and back at the next";
        h.step(100);
        EXPECT_NEAR(local(), 100, 1e-3f);
        EXPECT_NEAR(facing(), -1, 1e-4f);
        EXPECT_NEAR(((a->transform()).*c.kept)()[1 - axis], 1, 1e-4f) << "the other axis stays as it was";
        h.world().destroy(&a->object());
        h.step();
    }
}

TEST_F(AnimateUITest, RotationAndScaleReachTheirTargets) {
    AnimateUI* spinner = element("Spinner");
    spinner->typeAnimation = Type::Rotation;
    spinner->rotationRange = 90;
    spinner->invertedInit = true;  // not read by UI rotations
    AnimateUI* grower = element("Grower");
    grower->typeAnimation = Type::Scale;
    grower->scale = 2;
    h.step(100);
    // The target is plus 90 although `invertedInit` is set; if the flag counted, the angle would
    // read 270.
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90, 1e-3f);
    EXPECT_FLOAT_EQ(grower->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(grower->transform().localScale().y, 2);
    EXPECT_TRUE(spinner->runAgain && grower->runAgain);
}

TEST_F(AnimateUITest, IdNamesExactlyOneElement) {
    AnimateUI* left = element("Left");
    AnimateUI* right = element("Right");
    for (AnimateUI* a : {left, right}) {
        a->typeAnimation = Type::Scale;
        a->scale = 2;
    }
    h.step(10);
    auto& tweens = h.world().system<toy::TweenManager>();
    // "Left" is the name of a live element here, so the 0 comes from the prefix: UI ids begin with
    // "general_ui_".
    EXPECT_EQ(tweens.kill("general_Left"), 0) << "UI tweens have ids of their own";
    EXPECT_EQ(tweens.pause("general_ui_Left"), 1);
    h.step(10);
    // Ten steps bring a scale from 1 towards 2 to 1.1. The paused element stays there while the
    // other reaches 1.2 after twenty.
    EXPECT_NEAR(left->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(right->transform().localScale().x, 1.2f, 1e-4f);
}

}  // namespace
