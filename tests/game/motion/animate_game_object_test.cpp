/*
 * Runs the object animator through its transition, rotation and scale modes at a fixed 0.01 s a
 * frame and compares positions, angles and scales with values worked out by hand. With linear
 * easing and a duration of one second, the progress of a tween is the number of steps divided by
 * 100. The helper adds the component first and the tests set its fields afterwards, before the
 * first step, which is when the settings take effect. Later tests cover delay, pausing and
 * replaying, and stopping one animator through the id built from its object's name.
 */
#include <gtest/gtest.h>

#include "motion/animate_game_object.h"
#include "toy/testing/harness.h"
#include "toy/tween/tween_manager.h"

namespace {

using Type = AnimateGameObject::TypeAnimation;
using Axis = AnimateGameObject::OrientationType;

// 100 frames a second, so a second of tween time is 100 steps.
toy::testing::Harness harness() { return toy::testing::Harness({.frameStep = 0.01f}); }

// A linear, one-second animator on a new object at `at` (under `parent` when given).
AnimateGameObject* animator(toy::World& world, const std::string& name, toy::Vec3 at,
                            toy::Transform* parent = nullptr) {
    toy::SceneObject* o = world.createObject(name, parent);
    // The object is placed before any step, because a transition swings about the place where its
    // object starts.
    o->transform().setLocalPosition(at);
    auto* a = o->addComponent<AnimateGameObject>();
    a->ease = toy::Ease::Linear;
    a->duration = 1;
    return a;
}

TEST(AnimateGameObjectTest, TransitionSwingsAboutItsStart) {
    struct Case {
        const char* what;
        Axis axis;
        bool local;
        bool inverted;
        float range;
        // The watched coordinate: at the start, after the half-move, after the full move.
        float start, half, full;
    };
    // The object sits at local (1, 2) under a parent at (10, 20) scaled by 2: world (12, 24).
    const Case cases[] = {
        {"world x", Axis::X, false, false, 2, 12, 13, 11},
        {"world y", Axis::Y, false, false, 2, 24, 25, 23},
        {"world x inverted", Axis::X, false, true, 2, 12, 11, 13},
        {"local x", Axis::X, true, false, 2, 1, 2, 0},
        {"local y inverted", Axis::Y, true, true, 4, 2, 0, 4},
    };
    // Trace of "world x": the range is 2, so the half-move goes from 12 to 13 in 50 steps, and the
    // loop tween then crosses the whole range from 13 to 11 in 100. Inverted, the same distances
    // run the other way: 12, 11, 13. In the local cases the range counts in the parent's units, so
    // x goes 1, 2, 0 and the parent's scale of 2 plays no part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so no tween or object named "Boat" is left over from
        // the case before.
        auto h = harness();
        toy::SceneObject* parent = h.world().createObject("Parent");
        parent->transform().setPosition({10, 20, 0});
        parent->transform().setLocalScale({2, 2, 1});
        AnimateGameObject* a = animator(h.world(), "Boat", {1, 2, 0}, &parent->transform());
        a->transitionOrientation = c.axis;
        a->localAnimation = c.local;
        a->invertedInit = c.inverted;
        a->transitionRange = c.range;
        a->repeat = true;
        a->loopType = toy::LoopType::Yoyo;
        toy::Transform& t = a->transform();
        const int axis = c.axis == Axis::X ? 0 : 1;
        auto watched = [&] { return c.local ? t.localPosition()[axis] : t.position()[axis]; };
        // The coordinate across the movement, which must end where it began whatever the axis and
        // space.
        auto other = [&] { return t.localPosition()[1 - axis]; };
        const float otherStart = other();

        EXPECT_FLOAT_EQ(watched(), c.start);
        h.step(50);
        EXPECT_NEAR(watched(), c.half, 1e-4f) << "half the range out over half the duration";
        EXPECT_TRUE(a->tweener.valid()) << "the loop tween is made as the half-move ends";
        h.step(100);  // and moves from the next frame on
        EXPECT_NEAR(watched(), c.full, 1e-4f) << "then across the whole range";
        // Halfway through the return loop, so the value is the middle of the two ends: for "world
        // x", (13 + 11) / 2 = 12.
        h.step(50);
        EXPECT_NEAR(watched(), (c.half + c.full) / 2, 1e-4f);
        h.step(50);
        EXPECT_NEAR(watched(), c.half, 1e-4f) << "the yoyo's second loop comes back";
        EXPECT_FALSE(a->tweener.valid()) << "two loops, then done";
        // Extra steps after the end show that nothing goes on moving the object once the loops are
        // used up.
        h.step(30);
        EXPECT_NEAR(watched(), c.half, 1e-4f);
        EXPECT_FLOAT_EQ(other(), otherStart);
    }
}

TEST(AnimateGameObjectTest, RotationAndScaleReachTheirTargets) {
    struct Case {
        const char* what;
        Type type;
        toy::Vec3 position;
        float startAngle;
        float rotationRange;
        bool inverted;
        float angleAfter;  // z angle after the duration, in [0, 360)
        float scaleAfter;
    };
    // Inverted, a range of 90 turns to -90, which reads as 270 in [0, 360). With a position z of
    // 10 the target is 10 + 45 = 55. The tilted object starts at 30 and ends at 45, not at 75,
    // because its starting angle is not added. The scale case sets no target of its own, so 1.5 is
    // what the component's default gives.
    const Case cases[] = {
        {"rotation", Type::Rotation, {0, 0, 0}, 0, 90, false, 90, 1},
        {"rotation inverted", Type::Rotation, {0, 0, 0}, 0, 90, true, 270, 1},
        // The turn counts from the z of the position, so a tilted object turns to the range itself.
        {"rotation from a tilt", Type::Rotation, {0, 0, 0}, 30, 45, false, 45, 1},
        {"rotation counted from z", Type::Rotation, {0, 0, 10}, 0, 45, false, 55, 1},
        {"scale", Type::Scale, {0, 0, 0}, 0, 0, false, 0, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = harness();
        AnimateGameObject* a = animator(h.world(), "Wheel", c.position);
        a->transform().setEulerAngles({0, 0, c.startAngle});
        a->typeAnimation = c.type;
        a->rotationRange = c.rotationRange;
        a->invertedInit = c.inverted;
        h.step(50);
        // Halfway through the duration the tween must still be running, so a jump straight to the
        // target would not pass.
        EXPECT_TRUE(a->tweener.isPlaying());
        h.step(50);
        EXPECT_NEAR(a->transform().eulerAngles().z, c.angleAfter, 1e-3f);
        EXPECT_NEAR(a->transform().localScale().x, c.scaleAfter, 1e-5f);
        EXPECT_NEAR(a->transform().localScale().y, c.scaleAfter, 1e-5f);
        EXPECT_FALSE(a->tweener.valid()) << "without repeat the tween ends";
    }
}

TEST(AnimateGameObjectTest, DelayHoldsTheStart) {
    auto h = harness();
    AnimateGameObject* a = animator(h.world(), "Balloon", {0, 0, 0});
    a->typeAnimation = Type::Scale;
    a->scale = 3;
    a->delay = 0.5f;
    // The delay takes 0.5 s, or 50 steps, and comes before the duration instead of out of it. The
    // scale then goes from 1 to 3 in 100 steps: 2 at the middle, 3 at the end.
    h.step(50);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
    h.step(50);
    EXPECT_NEAR(a->transform().localScale().x, 2, 1e-4f);
    h.step(50);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 3);
}

TEST(AnimateGameObjectTest, PausedAtCreationUntilPlay) {
    auto h = harness();
    AnimateGameObject* a = animator(h.world(), "Balloon", {0, 0, 0});
    a->typeAnimation = Type::Scale;
    a->scale = 2;
    a->playInit = false;
    // Twice the duration, so a tween that was merely late would have shown itself by now.
    h.step(200);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);

    a->Play();
    h.step(50);
    EXPECT_NEAR(a->transform().localScale().x, 1.5f, 1e-4f);
    a->Pause();
    h.step(50);
    EXPECT_NEAR(a->transform().localScale().x, 1.5f, 1e-4f);
    a->Play();  // again from the beginning
    // One step from the start gives 1 + 0.01 = 1.01. Had `Play` carried on from the pause, the
    // scale would be 1.51.
    h.step(1);
    EXPECT_NEAR(a->transform().localScale().x, 1.01f, 1e-4f);
    // Only 99 steps were left to go, and the surplus must not carry the scale past its target of
    // 2.
    h.step(150);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
    EXPECT_TRUE(a->tweener.valid()) << "a played tween is kept after its end";
    a->Play();
    h.step(1);
    EXPECT_NEAR(a->transform().localScale().x, 1.01f, 1e-4f) << "so it can play once more";
}

TEST(AnimateGameObjectTest, PausedTransitionStillMakesItsHalfMove) {
    auto h = harness();
    AnimateGameObject* a = animator(h.world(), "Fish", {0, 0, 0});
    a->transitionRange = 2;
    a->playInit = false;
    a->repeat = true;
    a->infinite = true;
    a->loopType = toy::LoopType::Yoyo;
    // The half-move takes the first 50 steps and ignores `playInit`. The loop tween made at its
    // end is the one that is held, so the object waits at 1, half the range out, for the other 50.
    h.step(100);
    EXPECT_NEAR(a->transform().position().x, 1, 1e-4f);
    ASSERT_TRUE(a->tweener.valid());
    EXPECT_FALSE(a->tweener.isPlaying());
    a->Play();
    // Now the loop runs: 100 steps from 1 across the range of 2 to -1, and the yoyo brings it back
    // to 1 in the next 100.
    h.step(100);
    EXPECT_NEAR(a->transform().position().x, -1, 1e-4f);
    h.step(100);
    EXPECT_NEAR(a->transform().position().x, 1, 1e-4f);
}

TEST(AnimateGameObjectTest, IdNamesExactlyOneAnimator) {
    auto h = harness();
    AnimateGameObject* cloud = animator(h.world(), "Cloud", {0, 0, 0});
    AnimateGameObject* sun = animator(h.world(), "Sun", {0, 0, 0});
    for (AnimateGameObject* a : {cloud, sun}) {
        a->typeAnimation = Type::Rotation;
        a->rotationRange = 360;
        // A turn of 360 degrees ends facing the way it began, so the mode has to allow the full
        // turn for there to be any movement.
        a->rotateMode = toy::RotateMode::FastBeyond360;
        a->repeat = true;
        a->infinite = true;
    }
    h.step(10);
    auto& tweens = h.world().system<toy::TweenManager>();
    // `kill` returns how many tweens it stopped, so 1 shows that the id, "general_" and the
    // object's name, matches the cloud and not the sun as well.
    EXPECT_EQ(tweens.kill("general_Cloud"), 1);
    const float cloudAngle = cloud->transform().eulerAngles().z;
    const float sunAngle = sun->transform().eulerAngles().z;
    h.step(10);
    EXPECT_FLOAT_EQ(cloud->transform().eulerAngles().z, cloudAngle);
    // 360 degrees a second makes 36 in ten steps. The sun goes from about 36 to 72, well short of
    // the wrap at 360, so a plain sum is enough.
    EXPECT_NEAR(sun->transform().eulerAngles().z, sunAngle + 36, 1e-3f);
    EXPECT_EQ(tweens.kill("general_Sun"), 1);
}

}  // namespace
