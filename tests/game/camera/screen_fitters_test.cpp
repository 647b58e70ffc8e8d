/*
 * Checks how camera fitters turn a screen size into an orthographic size, a pixel height and a
 * viewport. A harness is built with the screen, cameraObject() adds a camera and then a fitter,
 * one step lets the fitter act, and the camera is read back. Sizes are half a pixel height at 100
 * pixels a unit, that is height / 200. The landscape, fixed and portrait fitters act again only
 * when the screen size changes, while ScaleWidthCamera also follows its target width between such
 * changes. The last tests cover a missing camera and an empty screen.
 */
#include <gtest/gtest.h>

#include "camera/adaptative_camera_landscape.h"
#include "camera/adaptative_camera_portrait.h"
#include "camera/fixed_camera_ratio.h"
#include "camera/pixel_density_camera.h"
#include "camera/scale_width_camera.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace {

using toy::Rect;
using toy::testing::Harness;

// Viewports are fractions of the screen, so this one covers it without bars.
constexpr Rect kFull{0, 0, 1, 1};

// The label names the fitter and screen, since a failure inside a table loop would otherwise not
// tell which row it came from.
void expectRect(const Rect& got, const Rect& want, const std::string& where) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << where;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << where;
    EXPECT_NEAR(got.width, want.width, 1e-4f) << where;
    EXPECT_NEAR(got.height, want.height, 1e-4f) << where;
}

// A "Main Camera" object carrying a camera and the fitter `Fitter`.
template <class Fitter>
toy::SceneObject* cameraObject(Harness& h) {
    toy::SceneObject* object = h.world().createObject("Main Camera");
    // The camera goes on before the fitter, so it is there whenever the fitter looks for it.
    object->addComponent<toy::Camera>();
    object->addComponent<Fitter>();
    return object;
}

using MakeCamera = toy::SceneObject* (*)(Harness&);
// Plain function pointers to template instances let a table row or a loop choose the fitter at run
// time.
constexpr MakeCamera landscape = cameraObject<AdaptativeCameraLandscape>;
constexpr MakeCamera fixed = cameraObject<FixedCameraRatio>;
constexpr MakeCamera portrait = cameraObject<AdaptativeCameraPortrait>;

TEST(ScreenFittersTest, FitSizeAndViewportForEachScreenShape) {
    struct Case {
        MakeCamera make;
        int W, H;
        float size;
        // Expected value of the fitter's own `height` field, in pixels; it is not the screen
        // height H.
        int height;
        // The view is centred. For portrait on 1920x1080 it shows 810 columns, a 3:4 picture: 810
        // / 1920 = 0.421875, which leaves (1 - 0.421875) / 2 = 0.2890625 on either side.
        Rect view;
    };
    // Landscape at 2048x1536 keeps 1920 pixels of width: 1920 * 1536 / 2048 = 1440, size 7.2. At
    // 1080x1080 the height is 1920 but the view is cut to 4:3, so the size shrinks with it: 1920 /
    // 200 * 0.75 = 7.2. At 2340x1080 the view stops at 2:1, 2160 of 2340 columns or 12/13, and the
    // rest splits into two bars of 1/26.
    const Case cases[] = {
        // 16:9 itself takes the "not wider" branch.
        {landscape, 1920, 1080, 5.4f, 1080, kFull},
        {landscape, 2340, 1080, 5.4f, 1080, {1 / 26.0f, 0, 12 / 13.0f, 1}},
        {landscape, 2560, 1080, 5.4f, 1080, {0.078125f, 0, 0.84375f, 1}},
        {landscape, 2048, 1536, 7.2f, 1440, kFull},
        {landscape, 1280, 800, 6.0f, 1200, kFull},
        {landscape, 1080, 1080, 7.2f, 1920, {0, 0.125f, 1, 0.75f}},
        {landscape, 1080, 1920, 7.1993f, 3413, {0, 0.2890625f, 1, 0.421875f}},
        {fixed, 1920, 1080, 4.98f, 996, kFull},
        // Wide screens: 1770 / 16 = 110 in whole numbers, so the height is 990, not 995.6.
        {fixed, 2340, 1080, 4.95f, 990, {1 / 130.0f, 0, 64 / 65.0f, 1}},
        {fixed, 2560, 1080, 4.95f, 990, {0.05f, 0, 0.9f, 1}},
        {fixed, 2048, 1536, 6.64f, 1328, kFull},
        {fixed, 1280, 800, 5.53f, 1106, kFull},
        {fixed, 1080, 1080, 6.64f, 1328, {0, 0.09375f, 1, 0.8125f}},
        // At 9:16 and wider the portrait fitter leaves `height` alone.
        {portrait, 1080, 1920, 9.6f, 0, kFull},
        {portrait, 1080, 2160, 10.8f, 2160, kFull},
        {portrait, 1080, 2340, 10.8f, 2340, {0, 1 / 26.0f, 1, 12 / 13.0f}},
        {portrait, 1536, 2048, 9.6f, 0, kFull},
        {portrait, 1920, 1080, 9.6f, 0, {0.2890625f, 0, 0.421875f, 1}},
    };
    for (const Case& c : cases) {
        // A new world for each row, so the screen size a fitter remembers cannot carry over and
        // suppress the next fit.
        Harness h({.screenWidth = c.W, .screenHeight = c.H});
        toy::SceneObject* object = c.make(h);
        h.step();
        // Looked up by the base class, which lets one loop read three different fitters.
        auto* fit = object->getComponent<CameraFitter>();
        const std::string where =
            std::string(fit->typeName()) + " " + std::to_string(c.W) + "x" + std::to_string(c.H);
        auto* camera = object->getComponent<toy::Camera>();
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f) << where;
        EXPECT_EQ(fit->height, c.height) << where;
        expectRect(camera->rect(), c.view, where);
    }
}

TEST(ScreenFittersTest, RefitOnlyWhenTheScreenSizeChanges) {
    for (MakeCamera make : {landscape, fixed, portrait}) {
        Harness h({.screenWidth = 1920, .screenHeight = 1080});
        toy::SceneObject* object = make(h);
        auto* camera = object->getComponent<toy::Camera>();
        auto* fit = object->getComponent<CameraFitter>();
        const std::string fitter = fit->typeName();
        h.step();
        EXPECT_EQ(fit->ScreenSizeX, 1920) << fitter;
        EXPECT_EQ(fit->ScreenSizeY, 1080) << fitter;

        // A marker that none of these screens would produce, so a refit cannot go unnoticed.
        camera->setOrthographicSize(1);
        fit->setTargetWidth(1280, 0.5f);
        // Longer than the 0.5 second tween, so the target width has arrived and the camera still
        // must not have reacted.
        h.stepFor(0.6f);
        EXPECT_EQ(fit->targetWidth, 1280) << fitter;
        EXPECT_EQ(camera->orthographicSize(), 1) << fitter << ": refitted without a size change";

        // The width alone changes, which is enough to trigger a new fit.
        h.world().screen() = {.width = 2560, .height = 1080};
        h.step();
        EXPECT_NE(camera->orthographicSize(), 1) << fitter;
        EXPECT_EQ(fit->ScreenSizeX, 2560) << fitter;
    }
}

TEST(ScreenFittersTest, LandscapeFitUsesTheTweenedTargetWidthAtTheNextRotation) {
    Harness h({.screenWidth = 1920, .screenHeight = 1080});
    toy::SceneObject* object = landscape(h);
    h.step();
    // The new width is only stored for now; the fit that uses it waits for the screen change
    // below.
    object->getComponent<CameraFitter>()->setTargetWidth(1280, 0.5f);
    h.stepFor(0.6f);
    h.world().screen() = {.width = 2560, .height = 1080};
    h.step();
    // 1280 / 16 * 9 = 720 pixels of height.
    EXPECT_NEAR(object->getComponent<toy::Camera>()->orthographicSize(), 3.6f, 1e-4f);
}

TEST(ScreenFittersTest, ScaleWidthCameraKeepsTheTargetWidthEveryFrame) {
    struct Case {
        // The height is targetWidth * H / W, rounded: 640 * 1920 / 1080 = 1137.8 gives 1138.
        int targetWidth, W, H, height;
    };
    // 4.5 and 13.5 pixels: halves go to the even neighbour.
    const Case cases[] = {
        {640, 1280, 720, 360}, {640, 1080, 1920, 1138}, {8, 1280, 720, 4}, {24, 1280, 720, 14}};
    for (const Case& c : cases) {
        Harness h({.screenWidth = c.W, .screenHeight = c.H});
        toy::SceneObject* object = cameraObject<ScaleWidthCamera>(h);
        auto* scale = object->getComponent<ScaleWidthCamera>();
        // Assigned directly, with no tween, so the first step already works with the final width.
        scale->targetWidth = c.targetWidth;
        h.step();
        EXPECT_EQ(scale->height, c.height) << c.targetWidth << " at " << c.W << "x" << c.H;
        EXPECT_NEAR(object->getComponent<toy::Camera>()->orthographicSize(), c.height / 200.0f, 1e-5f);
    }

    // Second half, on the default screen: 1.8 is 360 pixels of height, and doubling the target
    // width to 1280 must end at 720 pixels, or 3.6.
    Harness h;
    toy::SceneObject* object = cameraObject<ScaleWidthCamera>(h);
    auto* camera = object->getComponent<toy::Camera>();
    h.step();
    EXPECT_NEAR(camera->orthographicSize(), 1.8f, 1e-5f);
    object->getComponent<ScaleWidthCamera>()->setTargetWidth(1280, 1.0f);
    // Halfway through the tween the size lies strictly between both ends, which shows that the
    // camera follows the width without a screen change. The exact value is left open, so the
    // easing may vary.
    h.stepFor(0.5f);
    EXPECT_GT(camera->orthographicSize(), 1.8f);
    EXPECT_LT(camera->orthographicSize(), 3.6f);
    h.stepFor(0.6f);
    EXPECT_NEAR(camera->orthographicSize(), 3.6f, 1e-5f);
}

TEST(ScreenFittersTest, PixelDensityCameraFollowsTheScreenHeight) {
    Harness h({.screenWidth = 1280, .screenHeight = 720});
    auto* camera = cameraObject<PixelDensityCamera>(h)->getComponent<toy::Camera>();
    h.step();
    // Half the screen height at 100 pixels a unit: 720 / 200 = 3.6, and later 1080 / 200 = 5.4.
    // The width plays no part in either.
    EXPECT_NEAR(camera->orthographicSize(), 3.6f, 1e-5f);
    h.world().screen() = {.width = 1920, .height = 1080};
    h.step();
    EXPECT_NEAR(camera->orthographicSize(), 5.4f, 1e-5f);
}

TEST(ScreenFittersTest, FittersWithoutACameraWarnOnceAndDoNothing) {
    using AddFitter = toy::Component* (*)(toy::SceneObject*);
    // The explicit return type is needed: a lambda returning the derived pointer would not convert
    // to this function pointer type.
    const AddFitter fitters[] = {
        [](toy::SceneObject* o) -> toy::Component* { return o->addComponent<AdaptativeCameraLandscape>(); },
        [](toy::SceneObject* o) -> toy::Component* { return o->addComponent<FixedCameraRatio>(); },
        [](toy::SceneObject* o) -> toy::Component* { return o->addComponent<AdaptativeCameraPortrait>(); },
        [](toy::SceneObject* o) -> toy::Component* { return o->addComponent<ScaleWidthCamera>(); },
        [](toy::SceneObject* o) -> toy::Component* { return o->addComponent<PixelDensityCamera>(); },
    };
    for (AddFitter add : fitters) {
        Harness h;
        // Quiet mode is set on the logger, not on this harness, so it is switched back before the
        // checks. The harness log still records the warning meanwhile.
        toy::log::setQuiet(true);
        const std::string fitter = add(h.world().createObject("Lonely"))->typeName();
        // Three frames, so a warning repeated every frame would raise the count above one.
        h.step(3);
        toy::log::setQuiet(false);
        EXPECT_EQ(h.log().count("no camera on 'Lonely'", toy::LogLevel::Warning), 1) << fitter;
        EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Error), 0) << fitter;
    }
}

TEST(ScreenFittersTest, AnEmptyScreenIsFittedWhenItComesBack) {
    // With no width or height there is no ratio to fit. The camera keeps its size of 5, and the
    // later change to a real screen must still be noticed as a new size.
    Harness h({.screenWidth = 0, .screenHeight = 0});
    toy::SceneObject* object = landscape(h);
    h.step();
    EXPECT_EQ(object->getComponent<toy::Camera>()->orthographicSize(), 5);  // untouched, no NaN
    h.world().screen() = {.width = 1920, .height = 1080};
    h.step();
    EXPECT_NEAR(object->getComponent<toy::Camera>()->orthographicSize(), 5.4f, 1e-4f);
}

}  // namespace
