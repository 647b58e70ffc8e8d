/*
 * Checks a component that swings its object along sine waves in x, y or angle around the pose it
 * was created with. `harness` fixes the frame at 0.01 s, so a number of steps is also a known
 * phase, and `bobber` sets the pose before it adds the component, since that pose becomes the
 * centre. The tests then step frames and compare the pose, and in the distance cases also
 * `progress`, the phase reached so far, and `hasCome`, which tells whether the target is near.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "motion/senoidal_animation.h"
#include "toy/testing/harness.h"

namespace {

constexpr float kTwoPi = 2 * toy::kPi;

toy::testing::Harness harness() { return toy::testing::Harness({.frameStep = 0.01f}); }

SenoidalAnimation* bobber(toy::World& world, toy::Vec3 at, float angle = 0) {
    toy::SceneObject* o = world.createObject("Bobber");
    o->transform().setPosition(at);
    o->transform().setEulerAngles({0, 0, angle});
    return o->addComponent<SenoidalAnimation>();
}

struct Range {
    // Starts inside out, so the first value added becomes both the low and the high.
    float low = 1e9f, high = -1e9f;
    void add(float v) { low = std::min(low, v), high = std::max(high, v); }
};

TEST(SenoidalAnimationTest, WavesAboutWhereItWasCreated) {
    struct Case {
        const char* what;
        bool x, y, angle;
        float period;  // seconds of one whole wave
        Range wantX, wantY, wantAngle;
    };
    // Created at (2, 3) turned by 10 degrees; one period is stepped through.
    const Case cases[] = {
        {"defaults: 1 unit left and right in 2 pi seconds",
         true,
         false,
         false,
         kTwoPi,
         {1, 3},
         {3, 3},
         {10, 10}},
        {"y only, twice as fast", false, true, false, toy::kPi, {2, 2}, {2, 4}, {10, 10}},
        {"sway of 45 degrees about the start angle",
         false,
         false,
         true,
         kTwoPi,
         {2, 2},
         {3, 3},
         {-12.5f, 32.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = harness();
        SenoidalAnimation* s = bobber(h.world(), {2, 3, 1}, 10);
        s->sinInX = c.x;
        s->sinInY = c.y;
        // Set in every case but felt only where y swings: twice the speed halves the period from 2
        // pi to pi seconds.
        s->velocityInY = 2;
        s->sinInAngle = c.angle;
        Range x, y, angle;
        // 2 pi / 0.01 rounds to 628 frames, a little short of a full wave, so the object ends near
        // the centre, not exactly on it.
        const int frames = int(std::round(c.period / 0.01f));
        for (int i = 0; i < frames; ++i) {
            h.step();
            const toy::Transform& t = s->transform();
            x.add(t.position().x);
            y.add(t.position().y);
            // Gives a signed angle: a turn that reads as 347.5 degrees counts as -12.5, the low
            // end of a 45 degree sway about 10.
            angle.add(toy::deltaAngle(0, t.eulerAngles().z));
            EXPECT_FLOAT_EQ(t.position().z, 1);
        }
        EXPECT_NEAR(x.low, c.wantX.low, 1e-3f);
        EXPECT_NEAR(x.high, c.wantX.high, 1e-3f);
        EXPECT_NEAR(y.low, c.wantY.low, 1e-3f);
        EXPECT_NEAR(y.high, c.wantY.high, 1e-3f);
        EXPECT_NEAR(angle.low, c.wantAngle.low, 1e-2f);
        EXPECT_NEAR(angle.high, c.wantAngle.high, 1e-2f);
        EXPECT_NEAR(s->transform().position().x, 2, 0.02f) << "back at the centre after one period";
        EXPECT_NEAR(s->transform().position().y, 3, 0.02f);
    }
}

TEST(SenoidalAnimationTest, SwitchedOff) {
    auto h = harness();
    SenoidalAnimation* s = bobber(h.world(), {2, 3, 0});
    s->work = false;
    h.step(50);
    EXPECT_FLOAT_EQ(s->transform().position().x, 2);
    // The phase stands still as well, so switching off does not merely hide the movement.
    EXPECT_FLOAT_EQ(s->progress, 0);
}

TEST(SenoidalAnimationTest, MovesOnlyWhileTheTargetIsNear) {
    auto h = harness();
    toy::SceneObject* finger = h.world().createObject("Finger");
    finger->transform().setPosition({20, 0, 0});
    SenoidalAnimation* s = bobber(h.world(), {0, 0, 0});
    s->activeWithDistance = true;
    s->minDistance = 5;
    s->startValueWithDistance = true;
    s->startValue = toy::kPi / 2;  // the crest of the wave
    s->target = &finger->transform();

    h.step(30);
    EXPECT_FLOAT_EQ(s->transform().position().x, 0) << "far away: still";
    EXPECT_FALSE(s->hasCome);

    // Only x and y count: far in z is still near.
    finger->transform().setPosition({3, 3, 50});
    // In the plane the finger is sqrt(9 + 9) = 4.24 away, inside the 5 allowed; with z counted it
    // would be over 50.
    h.step();
    EXPECT_TRUE(s->hasCome);
    // The approach sets the start value and advances by one frame within the same step.
    EXPECT_NEAR(s->progress, toy::kPi / 2 + 0.01f, 1e-5f) << "each approach starts at startValue";
    EXPECT_NEAR(s->transform().position().x, 1, 1e-3f);
    h.step(50);
    const float left = s->transform().position().x;
    // After 51 frames the phase is pi/2 + 0.51, and its sine is about 0.87.
    EXPECT_LT(left, 0.9f);

    // More than 5 away, whether measured from the centre or from where the wave left the object.
    finger->transform().setPosition({3, 5, 0});
    h.step(20);
    EXPECT_FALSE(s->hasCome);
    EXPECT_FLOAT_EQ(s->transform().position().x, left) << "stays where the wave left it";

    finger->transform().setPosition({1, 1, 0});
    h.step();
    EXPECT_NEAR(s->progress, toy::kPi / 2 + 0.01f, 1e-5f) << "and starts again at startValue";
}

TEST(SenoidalAnimationTest, WithoutATargetItAlwaysMoves) {
    auto h = harness();
    SenoidalAnimation* s = bobber(h.world(), {0, 0, 0});
    s->activeWithDistance = true;
    h.step(50);
    // 50 frames of 0.01 s make a phase of 0.5; with no target the distance switch holds nothing
    // back.
    EXPECT_NEAR(s->transform().position().x, std::sin(0.5f), 1e-4f);
}

}  // namespace
