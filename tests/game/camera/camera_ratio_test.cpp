/*
 * Checks how CameraRatio fits a camera to the wanted shape, 16:9 unless changed, and fills the
 * rest of the screen with a black background camera. Adding the component fits the camera at once,
 * so tests read the viewport without stepping first. After a screen or shape change they call
 * SetCamera() and then step, which lets a deferred destroy of the background camera finish. The
 * static screen and pointer values are all derived from the fitted viewport.
 */
#include <gtest/gtest.h>

#include "camera/camera_ratio.h"
#include "toy/render/camera.h"
#include "toy/render/renderer.h"
#include "toy/testing/harness.h"

namespace {

using toy::Rect;
using toy::testing::Harness;

toy::Camera* ratioCamera(Harness& h) {
    toy::SceneObject* object = h.world().createObject("Main Camera");
    auto* camera = object->addComponent<toy::Camera>();
    // Added after the camera, because the component looks for one to fit as soon as it is added.
    object->addComponent<CameraRatio>();
    return camera;
}

int objectsNamed(Harness& h, const std::string& name) {
    int count = 0;
    h.world().forEachObject(true, [&](toy::SceneObject& o) {
        // Objects already marked for destruction are left out, so the count is right even before
        // the frame that removes them.
        count += o.name() == name && !o.isDestroyRequested();
        return true;
    });
    return count;
}

TEST(CameraRatioTest, ViewportAndBarsForEachScreenShape) {
    // The viewport is in fractions of the screen. For 2340x1080 the width is (16/9) / (2340/1080)
    // = 0.8205, and x is half of what remains, 0.0897. A screen narrower than 16:9 shrinks the
    // height instead: 1280x800 gives 1.6 / 1.7778 = 0.9, with y at 0.05.
    struct Case {
        int W, H;
        Rect view;
        bool bars;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1, 1}, false},
        {1366, 768, {0, 0, 1, 1}, false},  // 1.7786: 16:9 to two decimals
        {2340, 1080, {0.0897436f, 0, 0.8205128f, 1}, true},
        {2560, 1080, {0.125f, 0, 0.75f, 1}, true},
        {2048, 1536, {0, 0.125f, 1, 0.75f}, true},
        {1280, 800, {0, 0.05f, 1, 0.9f}, true},
        {1080, 1920, {0, 0.341797f, 1, 0.316406f}, true},
    };
    for (const Case& c : cases) {
        Harness h({.screenWidth = c.W, .screenHeight = c.H});
        toy::Camera* camera = ratioCamera(h);
        const std::string where = std::to_string(c.W) + "x" + std::to_string(c.H);
        EXPECT_NEAR(camera->rect().x, c.view.x, 1e-5f) << where;
        EXPECT_NEAR(camera->rect().y, c.view.y, 1e-5f) << where;
        EXPECT_NEAR(camera->rect().width, c.view.width, 1e-5f) << where;
        EXPECT_NEAR(camera->rect().height, c.view.height, 1e-5f) << where;
        EXPECT_EQ(CameraRatio::backgroundCam->valid(), c.bars) << where;
        EXPECT_EQ(objectsNamed(h, "BackgroundCam"), c.bars ? 1 : 0) << where;
    }
}

TEST(CameraRatioTest, TheBackgroundCameraDrawsBlackBehindEveryOtherCamera) {
    Harness h({.screenWidth = 2560, .screenHeight = 1080});
    toy::Camera* main = ratioCamera(h);
    // Even a main camera pushed this far back must still draw after the background one.
    main->setDepth(-5000);
    toy::Camera* background = CameraRatio::backgroundCam->get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->object().name(), "BackgroundCam");
    // This is -2 to the power of 31, the lowest 32-bit integer, and a float holds it exactly.
    EXPECT_EQ(background->depth(), -2147483648.0f);
    EXPECT_EQ(background->clearFlags(), toy::CameraClear::SolidColor);
    EXPECT_EQ(background->backgroundColor(), toy::Color(0, 0, 0, 1));
    // An empty mask means the camera draws no objects and just clears the screen to black.
    EXPECT_EQ(background->cullingMask(), 0);
    EXPECT_FALSE(background->object().isPersistent());
    h.step();
    const auto cameras = h.world().system<toy::Renderer>().cameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras.front(), background);
}

TEST(CameraRatioTest, RefitDropsTheBarsOnAMatchingScreenAndBringsThemBack) {
    Harness h({.screenWidth = 2560, .screenHeight = 1080});
    toy::Camera* camera = ratioCamera(h);
    ASSERT_TRUE(CameraRatio::backgroundCam->valid());

    h.world().screen() = {.width = 1920, .height = 1080};
    CameraRatio::SetCamera();
    h.step();
    EXPECT_EQ(camera->rect(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(objectsNamed(h, "BackgroundCam"), 0);

    h.world().screen() = {.width = 2560, .height = 1080};
    CameraRatio::SetCamera();
    // A second fit on the same screen must reuse the background camera, not add another.
    CameraRatio::SetCamera();
    h.step();
    EXPECT_EQ(camera->rect(), (Rect{0.125f, 0, 0.75f, 1}));
    EXPECT_EQ(objectsNamed(h, "BackgroundCam"), 1);

    // Whole and barred again within one frame: the bars survive the deferred destroy.
    h.world().screen() = {.width = 1920, .height = 1080};
    CameraRatio::SetCamera();
    h.world().screen() = {.width = 2560, .height = 1080};
    CameraRatio::SetCamera();
    // The step carries out any destroy still pending, so a camera wrongly left marked would be
    // gone by the count below.
    h.step();
    EXPECT_EQ(objectsNamed(h, "BackgroundCam"), 1);

    // Wanted shape changed by scene code: 4:3 on a 4:3 screen is whole again.
    h.world().screen() = {.width = 2048, .height = 1536};
    CameraRatio::wantedAspectRatio = 4 / 3.0f;
    CameraRatio::SetCamera();
    h.step();
    EXPECT_EQ(camera->rect(), (Rect{0, 0, 1, 1}));
    EXPECT_EQ(objectsNamed(h, "BackgroundCam"), 0);
}

TEST(CameraRatioTest, ScreenValuesAndMouseCountFromTheViewport) {
    Harness h({.screenWidth = 2560, .screenHeight = 1080});
    ratioCamera(h);
    EXPECT_EQ(CameraRatio::screenWidth(), 1920);
    EXPECT_EQ(CameraRatio::screenHeight(), 1080);
    // The viewport starts at 0.125 * 2560 = 320 and is 0.75 * 2560 = 1920 wide.
    EXPECT_EQ(CameraRatio::xOffset(), 320);
    EXPECT_EQ(CameraRatio::yOffset(), 0);
    EXPECT_EQ(CameraRatio::screenRect(), (Rect{320, 0, 1920, 1080}));

    h.mouseMove({400, 100});
    h.step();
    // Viewport pixels count from its bottom left corner: 400 - 320 = 80, and y is unchanged as
    // there is no bar below.
    EXPECT_EQ(CameraRatio::mousePosition(), toy::Vec2(80, 100));
    // Overlay pixels count from the top left; x is held inside the viewport.
    h.mouseMove({100, 100});
    h.step();
    // y is flipped, 1080 - 100 = 980, and x = 100 is raised to the left edge at 320.
    EXPECT_EQ(CameraRatio::guiMousePosition(), toy::Vec2(320, 980));
    h.mouseMove({2500, 100});
    h.step();
    // The right edge is 320 + 1920 = 2240, so 2500 is cut back to it.
    EXPECT_EQ(CameraRatio::guiMousePosition(), toy::Vec2(2240, 980));
    // On a phone the pointer is the first finger.
    h.touchDown(0, {1000, 500});
    h.step();
    EXPECT_EQ(CameraRatio::mousePosition(), toy::Vec2(680, 500));
    h.touchUp(0, {1000, 500});

    // From here on the static values answer for this new harness, although the first one still
    // exists.
    Harness letterboxed({.screenWidth = 2048, .screenHeight = 1536});
    ratioCamera(letterboxed);
    EXPECT_EQ(CameraRatio::yOffset(), 192);
    EXPECT_EQ(CameraRatio::screenHeight(), 1152);
    letterboxed.mouseMove({50, 1500});
    letterboxed.step();
    // The lower bar is 0.125 * 1536 = 192 pixels high, so 1500 - 192 = 1308.
    EXPECT_EQ(CameraRatio::mousePosition(), toy::Vec2(50, 1308));
    // Flipping gives 1536 - 1500 = 36, which lies in the upper bar, so y is held at the viewport's
    // edge, 192.
    EXPECT_EQ(CameraRatio::guiMousePosition(), toy::Vec2(50, 192));
}

TEST(CameraRatioTest, FitsTheMainCameraFromAnotherObject) {
    Harness h({.screenWidth = 2560, .screenHeight = 1080});
    auto* main = h.world().createObject("Main Camera")->addComponent<toy::Camera>();
    // This object has no camera of its own, so the component falls back to the main camera.
    h.world().createObject("Fitter")->addComponent<CameraRatio>();
    EXPECT_EQ(main->rect(), (Rect{0.125f, 0, 0.75f, 1}));
}

TEST(CameraRatioTest, WithoutAnyCameraItLogsAndDoesNothing) {
    Harness h({.screenWidth = 2560, .screenHeight = 1080});
    // Quiet mode does not stop the harness from counting the expected error, as the check below
    // shows.
    toy::log::setQuiet(true);
    h.world().createObject("Fitter")->addComponent<CameraRatio>();
    h.step();
    toy::log::setQuiet(false);
    EXPECT_EQ(h.log().count("No camera available", toy::LogLevel::Error), 1);
    // This screen shape would need bars, but with no camera to fit, no background camera is made
    // either.
    EXPECT_FALSE(CameraRatio::backgroundCam->valid());
    EXPECT_EQ(objectsNamed(h, "BackgroundCam"), 0);
    // The viewport values fall back to the whole screen.
    EXPECT_EQ(CameraRatio::screenWidth(), 2560);
    EXPECT_EQ(CameraRatio::xOffset(), 0);
}

}  // namespace
