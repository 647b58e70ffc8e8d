/*
 * Checks the arithmetic between screen, world and window coordinates on CameraView values built
 * directly, with no world or renderer. Screen y counts up from the bottom, while window rectangles
 * and points count down from the top, and the cases pin down both.
 */
#include <gtest/gtest.h>

#include "toy/render/camera_view.h"

namespace toy {
namespace {

void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST(CameraViewTest, ScreenToWorldThroughAPillarboxedViewport) {
    // A 4:3 viewport centred on a 1600x900 screen: bars of 200 pixels each side.
    const CameraView view({2, 1, -10}, 5, {0.125f, 0, 0.75f, 1}, {1600, 900});
    EXPECT_FLOAT_EQ(view.aspect(), 1200.0f / 900.0f);
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 90);
    struct Case {
        Vec3 screen, world;
        const char* what;
    };
    // The view is 10 units high over 900 pixels, so 90 pixels make a unit. Screen x 200 lies 600
    // pixels left of the centre, which is 6.67 units, or 5 * 4 / 3.
    const Case cases[] = {
        {{800, 450, 0}, {2, 1, -10}, "screen centre is the camera"},
        {{200, 0, 10}, {2 - 5 * 4 / 3.0f, -4, 0}, "viewport's bottom-left corner; z in front of the camera"},
        {{1400, 900, 0}, {2 + 5 * 4 / 3.0f, 6, -10}, "viewport's top-right corner"},
        {{0, 450, 0}, {2 - 800 / 90.0f, 1, -10}, "a point in the left bar lies beyond the viewport's edge"},
    };
    for (const auto& c : cases) {
        // Each pair is checked both ways, so the two conversions must be inverses, even in the
        // bars.
        expectNear(view.screenToWorld(c.screen), c.world, c.what);
        expectNear(view.worldToScreen(c.world), c.screen, c.what);
    }
    EXPECT_EQ(view.windowRect(), (PixelRect{200, 0, 1200, 900}));
    const Rect seen = view.visibleWorld();
    EXPECT_NEAR(seen.x, 2 - 5 * 4 / 3.0f, 1e-4f);
    EXPECT_NEAR(seen.height, 10, 1e-4f);
}

TEST(CameraViewTest, LetterboxRectIsCountedFromTheTopInWindowPixels) {
    const CameraView view({0, 0, -10}, 5, {0, 0.25f, 1, 0.5f}, {800, 800});
    EXPECT_EQ(view.windowRect(), (PixelRect{0, 200, 800, 400}));
    // World y 5 is the top edge of the view, and the viewport starts 200 pixels below the window's
    // top.
    EXPECT_FLOAT_EQ(view.worldToWindow({0, 5}).y, 200);
    EXPECT_FLOAT_EQ(view.worldToWindow({0, -5}).y, 600);
    // A viewport reaching past the screen is clipped to it.
    const CameraView past({0, 0, -10}, 5, {0.5f, 0, 1, 1}, {800, 600});
    EXPECT_EQ(past.windowRect(), (PixelRect{400, 0, 400, 600}));
}

}  // namespace
}  // namespace toy
