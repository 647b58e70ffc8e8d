/*
 * Checks the constraint that shifts a pair of eyes from their resting places towards a target, at
 * a limited speed and within a radius. The fixture loads a scene whose head keeps bobbing, so
 * positions are measured relative to the head and tolerances leave room for the bob. The resting
 * places are taken once, at creation, and the later tests rely on them staying the same. Further
 * tests remove the target and switch the component off and on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "motion/fixed_skeleton_utility_eye_constraint.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::FixedSkeletonUtilityEyeConstraint;

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/motion/content/animators";

// The Eyes scene: a bobbing head at (1, 2) with eyes at (-0.4, 0.2) and (0.4, 0.2) on it,
// looking at "Finger" with radius 0.5 and speed 2.
class EyeConstraintTest : public ::testing::Test {
protected:
    EyeConstraintTest() : h({.contentRoot = kContent, .frameStep = 0.01f}) {
        // `EXPECT_TRUE` is used because gtest's `ASSERT_` macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(h.loadScene("Eyes"));
        finger = &h.world().findObject("Finger")->transform();
        head = &h.world().findObject("head")->transform();
        eyes = head->object().getComponent<FixedSkeletonUtilityEyeConstraint>();
    }

    // Where eye `i` stands off its resting place, in the world.
    toy::Vec3 offset(int i) { return eyes->eyes[i]->position() - head->transformPoint(eyes->origins[i]); }

    // The three pointers below refer to objects in this harness's world and are valid only as long
    // as those objects live. One test destroys the finger, after which `finger` must not be used.
    toy::testing::Harness h;
    toy::Transform* finger = nullptr;
    toy::Transform* head = nullptr;
    FixedSkeletonUtilityEyeConstraint* eyes = nullptr;
};

TEST_F(EyeConstraintTest, RestPlacesAreTakenAtCreation) {
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
    ASSERT_EQ(eyes->origins.size(), 2u);
    EXPECT_EQ(eyes->origins[0], toy::Vec3(-0.4f, 0.2f, 0));
    EXPECT_EQ(eyes->origins[1], toy::Vec3(0.4f, 0.2f, 0));
    // The centre is the mean of the two resting places: x is (-0.4 + 0.4) / 2 = 0 and y stays 0.2.
    EXPECT_NEAR(glm::distance(eyes->centerPoint, toy::Vec3(0, 0.2f, 0)), 0, 1e-6f);
}

TEST_F(EyeConstraintTest, EyesLookTowardTheTargetWithinTheirLimits) {
    struct Case {
        const char* what;
        toy::Vec3 fingerFromCentre;
        float reach;  // how far the eyes end up from rest
    };
    // Both far targets are 5 units away and the eyes stop at the radius of 0.5. At 0.6 units they
    // go half that distance, 0.3, which is inside the limit.
    const Case cases[] = {
        {"far right", {5, 0, 0}, 0.5f},
        {"far down left", {-3, -4, 0}, 0.5f},
        {"near: less than the radius", {0, 0.6f, 0}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case but without resetting the eyes, so every case starts from where
        // the previous one left them and the speed limit is tested on the way across too.
        toy::Vec3 before[2] = {eyes->eyes[0]->position(), eyes->eyes[1]->position()};
        // A hundred frames at speed 2 allow 2 units of travel, while the eyes need at most 1, from
        // one side of the circle to the other.
        for (int frame = 0; frame < 100; ++frame) {
            // The head bobs, so the target keeps its place from the eyes' centre.
            finger->setPosition(head->transformPoint(eyes->centerPoint) + c.fingerFromCentre);
            h.step();
            for (int i = 0; i < 2; ++i) {
                const toy::Vec3 now = eyes->eyes[i]->position();
                EXPECT_LE(glm::length(offset(i)), eyes->radius + 1e-4f) << "eye " << i << " frame " << frame;
                // Speed 2 times a frame of 0.01 s is 0.02. The 0.007 on top is for the head, which
                // carries the eyes along in world space.
                EXPECT_LE(glm::distance(before[i], now), 0.02f + 0.007f)
                    << "at most speed x frame, plus the bob";
                before[i] = now;
            }
        }
        const toy::Vec3 towards = glm::normalize(c.fingerFromCentre);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(glm::length(offset(i)), c.reach, 5e-3f) << "the head bobs a little in each step";
            EXPECT_GT(glm::dot(glm::normalize(offset(i)), towards), 0.99f);
        }
    }
}

TEST_F(EyeConstraintTest, WithoutATargetTheEyesKeepTheLastPlace) {
    // The head is at x = 1, so this target is right above it and the offset should be all y: 0
    // across and 0.5 up.
    finger->setPosition({1, 12, 0});  // straight up
    h.step(50);
    h.world().destroy(&finger->object());
    h.step(100);
    // The last known place is kept when the target is destroyed, so the eyes go on looking up
    // rather than returning to rest.
    EXPECT_EQ(eyes->targetPosition, toy::Vec3(1, 12, 0));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(offset(i).x, 0, 1e-3f);
        EXPECT_NEAR(offset(i).y, 0.5f, 0.04f);
    }
}

TEST_F(EyeConstraintTest, DisabledItLeavesTheEyesToTheAnimation) {
    h.step(50);
    eyes->setEnabled(false);
    EXPECT_EQ(eyes->skeleton(), nullptr);
    // Compared in local space, because the head goes on bobbing and would change the world
    // position even of an eye that nobody moves.
    const toy::Vec3 left = eyes->eyes[0]->localPosition();
    finger->setPosition({-20, 1, 0});
    h.step(50);
    EXPECT_EQ(eyes->eyes[0]->localPosition(), left);
    eyes->setEnabled(true);
    h.step(50);
    // The eyes were off their resting places when the component was switched off. Had it taken new
    // ones on enabling, the offset from the stored origins would not settle at the usual limit.
    EXPECT_LT(offset(0).x, -0.4f) << "back at work, from the rest places taken at creation";
}

}  // namespace
