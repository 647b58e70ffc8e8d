#include <gtest/gtest.h>

#include <vector>

#include "camera/follow_camera.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::FollowCamera;

// A follow camera at (0, 0, -10) and a target at the origin, stepped at 50 frames a second.
class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        target = h.world().createObject("Hero");
        follower = h.world().createObject("Main Camera")->addComponent<FollowCamera>();
        follower->transform().setPosition({0, 0, -10});
        follower->target = &target->transform();
        h.step();
    }

    toy::Vec3 cameraAt() const { return follower->transform().position(); }
    void moveTarget(toy::Vec3 by) { target->transform().translate(by); }

    toy::testing::Harness h{{.frameStep = 0.02f}};
    toy::SceneObject* target;
    FollowCamera* follower;
};

TEST_F(FollowCameraTest, LookAheadJumpsOnAQuickSidewaysMoveAndEbbsOnASlowOne) {
    struct Step {
        const char* what;
        float dx;
        float wantLookAhead;
    };
    const std::vector<Step> steps = {
        {"quick move right", 0.5f, 3},         {"slow move: ebbs at 0.5 a second", 0.05f, 2.99f},
        {"standing still: ebbs on", 0, 2.98f}, {"just under the threshold is slow", 0.09f, 2.97f},
        {"quick move left", -0.2f, -3},        {"slow move back right", 0.05f, -2.99f},
    };
    for (const Step& s : steps) {
        moveTarget({s.dx, 0, 0});
        h.step();
        EXPECT_NEAR(follower->lookAheadPos.x, s.wantLookAhead, 1e-4f) << s.what;
        EXPECT_EQ(follower->lookAheadPos.y, 0) << s.what;
    }
    // 3 units at 0.5 a second: gone after 6 seconds, and it does not swing past zero.
    h.stepFor(6.1f);
    EXPECT_EQ(follower->lookAheadPos, toy::Vec3(0));
}

TEST_F(FollowCameraTest, GlidesToTheTargetWithoutOvershootKeepingItsDepthAndNotBelowTheFloor) {
    follower->lookAheadFactor = 0;
    moveTarget({4, -3, 0});
    std::vector<float> xs;
    for (int i = 0; i < 250; ++i) {
        h.step();
        xs.push_back(cameraAt().x);
        EXPECT_GE(cameraAt().y, -1);
        EXPECT_EQ(cameraAt().z, -10);
    }
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i - 1], xs[i]) << "frame " << i;
    EXPECT_LE(xs.back(), 4);
    // Most of the way within about the smoothing time, all of it soon after.
    EXPECT_GT(xs[49], 2.2f);
    EXPECT_NEAR(xs.back(), 4, 0.01f);
    EXPECT_NEAR(cameraAt().y, -1, 1e-4f);
}

TEST_F(FollowCameraTest, WithoutATargetSearchesForThePlayerTwiceASecond) {
    auto* chaser = h.world().createObject("Chaser")->addComponent<FollowCamera>();
    chaser->transform().setPosition({1, 1, -10});
    h.stepFor(0.2f);
    toy::SceneObject* player = h.world().createObject("Princess");
    player->setTag("Player");
    player->transform().setPosition({6, 1, 0});
    h.step();
    // The search of its first frame was the last one for half a second.
    EXPECT_FALSE(chaser->target);
    EXPECT_EQ(chaser->transform().position(), toy::Vec3(1, 1, -10));
    h.stepFor(0.35f);
    ASSERT_EQ(chaser->target.get(), &player->transform());
    h.stepFor(5);
    // Found later, it is followed like one set in the scene: no depth change, no look-ahead jump.
    EXPECT_EQ(chaser->transform().position().z, -10);
    EXPECT_EQ(chaser->lookAheadPos, toy::Vec3(0));
    EXPECT_NEAR(chaser->transform().position().x, 6, 0.01f);
}

TEST_F(FollowCameraTest, ResetParksTheCameraAndStopsFollowing) {
    moveTarget({5, 2, 0});
    h.stepFor(0.5f);
    follower->reset();
    EXPECT_EQ(cameraAt(), toy::Vec3(0, 0, -10));
    EXPECT_FALSE(follower->follow);
    EXPECT_EQ(follower->currentVelocity, toy::Vec3(0));
    EXPECT_EQ(follower->lookAheadPos, toy::Vec3(0));
    moveTarget({1, 0, 0});
    h.stepFor(0.5f);
    EXPECT_EQ(cameraAt(), toy::Vec3(0, 0, -10));
}

}  // namespace
