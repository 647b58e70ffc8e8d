/*
 * Feeds touches, mouse moves and edge flags to CameraMotion and checks where the camera ends up.
 * The camera pans in two ways: a drag, which canDragCamera can turn off, and a slide steered by
 * the static flags moveLeft, moveRight and isMovingCamera. Both stop at 15.5 units to either side.
 * Each input is followed by a stepped frame, in which the component acts on it.
 */
#include <gtest/gtest.h>

#include "camera/camera_motion.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace {

// A 1000 x 1000 screen and a main camera of size 5 carrying CameraMotion: 100 pixels a unit.
class CameraMotionTest : public ::testing::Test {
protected:
    CameraMotionTest() {
        toy::SceneObject* object = h.world().createObject("Main Camera");
        object->transform().setPosition({0, 2, -10});
        camera = object->addComponent<toy::Camera>();
        motion = object->addComponent<CameraMotion>();
        // Lets the components start before the first input arrives.
        h.step();
    }

    toy::Vec3 cameraAt() const { return camera->transform().position(); }
    void placeCamera(float x) { camera->transform().setPosition({x, 2, -10}); }
    // The world point under a screen point, through the camera as it stands now.
    toy::Vec2 worldUnder(toy::Vec2 screen) const {
        const toy::Vec3 p = camera->screenToWorldPoint({screen, 0});
        return {p.x, p.y};
    }

    toy::testing::Harness h{{.screenWidth = 1000, .screenHeight = 1000}};
    toy::Camera* camera;
    CameraMotion* motion;
};

TEST_F(CameraMotionTest, DragKeepsTheGrabbedPointUnderTheFingerWithinTheLimits) {
    struct Case {
        const char* what;
        float startX;
        toy::Vec2 fingerMove;  // pixels, in four equal steps
        float wantX;
        bool grabbedStaysUnder;
    };
    // With 100 pixels a unit, a finger moving -300 pixels pans the camera by +3. From 14, a move
    // of -400 would reach 18 but is held at 15.5, so the grabbed point slips from under the
    // finger.
    const Case cases[] = {
        {"drag left pans right", 0, {-300, 0}, 3, true},
        {"drag right pans left", 0, {400, 0}, -4, true},
        {"a slanted drag pans only sideways", 1, {200, 300}, -1, true},
        {"stops at the right limit", 14, {-400, 0}, 15.5f, false},
        {"stops at the left limit", -14, {400, 0}, -15.5f, false},
    };
    for (const Case& c : cases) {
        placeCamera(c.startX);
        const toy::Vec2 from{500, 500};
        h.touchDown(0, from);
        h.step();
        // Taken after the touch has begun but before the finger moves, so it is the point the drag
        // has to hold.
        const toy::Vec2 grabbed = worldUnder(from);
        for (int i = 1; i <= 4; ++i) {
            // Each position is counted from the start point, not from the last one: -300 pixels
            // gives -75, -150, -225, -300.
            h.touchMove(0, from + c.fingerMove * (float(i) / 4));
            h.step();
            EXPECT_EQ(cameraAt().y, 2) << c.what;
            EXPECT_EQ(cameraAt().z, -10) << c.what;
            EXPECT_LE(std::abs(cameraAt().x), CameraMotion::kLimitX) << c.what;
        }
        const toy::Vec2 finger = from + c.fingerMove;
        EXPECT_NEAR(cameraAt().x, c.wantX, 1e-4f) << c.what;
        // Only x is compared, because on a slanted drag the finger leaves the grabbed point
        // vertically while the camera keeps its height.
        if (c.grabbedStaysUnder) {
            EXPECT_NEAR(worldUnder(finger).x, grabbed.x, 1e-4f) << c.what;
        }
        h.touchUp(0, finger);
        h.step();
        // The drag must have ended, or the next case would go on from this grab after the camera
        // is placed anew.
        EXPECT_FALSE(motion->drag) << c.what;
    }
}

TEST_F(CameraMotionTest, MouseDragsTooAndNothingMovesWhileDraggingIsOff) {
    h.mouseDown({500, 500});
    h.step();
    h.mouseMove({300, 500});
    h.step();
    EXPECT_NEAR(cameraAt().x, 2, 1e-4f);
    h.mouseUp({300, 500});
    h.step();

    CameraMotion::canDragCamera = false;
    h.touchDown(0, {500, 500});
    h.step();
    h.touchMove(0, {100, 500});
    h.step();
    // Still the 2 units of the mouse drag; with dragging on, these 400 pixels would have brought
    // the camera to 6.
    EXPECT_NEAR(cameraAt().x, 2, 1e-4f);
}

TEST_F(CameraMotionTest, SlidesAtFiveUnitsASecondWhileAnItemPressesAnEdge) {
    struct Case {
        const char* what;
        bool left, right;
        float startX, seconds, wantX;
    };
    // At 5 units a second, half a second gives 2.5, and one second from 14 would give 19 but is
    // held at 15.5.
    const Case cases[] = {
        {"left edge", true, false, 0, 1, -5},
        {"right edge", false, true, 0, 0.5f, 2.5f},
        // Only moveLeft is read.
        {"both flags go left", true, true, 0, 1, -5},
        {"stops at the right limit", false, true, 14, 1, 15.5f},
        {"stops at the left limit", true, false, -14, 1, -15.5f},
    };
    for (const Case& c : cases) {
        placeCamera(c.startX);
        CameraMotion::moveLeft = c.left;
        CameraMotion::moveRight = c.right;
        CameraMotion::isMovingCamera = true;
        // At 60 frames a second one frame slides 5 / 60 = 0.083 units, just inside the tolerance
        // below.
        h.stepFor(c.seconds);
        // Within one frame's slide.
        EXPECT_NEAR(cameraAt().x, c.wantX, 0.09f) << c.what;
        // The direction flags stay set, so this flag alone has to stop the slide.
        CameraMotion::isMovingCamera = false;
        const float stoppedAt = cameraAt().x;
        h.stepFor(0.5f);
        EXPECT_EQ(cameraAt().x, stoppedAt) << c.what;
    }
}

}  // namespace
