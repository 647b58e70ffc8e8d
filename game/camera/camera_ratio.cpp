/*
 * Fits one shared camera to a wanted aspect ratio and converts the result to pixels. onCreate
 * stores the camera and the ratio in static state, then SetCamera() sets the camera's viewport and
 * makes or destroys the black camera behind it. The pixel getters read that viewport back and
 * multiply it by the current screen size, so they reflect the last fit. Because the state is
 * static, a later instance that is created replaces the camera and ratio of an earlier one.
 */
#include "camera/camera_ratio.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(CameraRatio);

namespace {

// Ratios are compared to two decimals, so a screen a hair off the wanted shape keeps it whole.
int hundredths(float ratio) { return int(ratio * 100); }

toy::Rect fittedViewport() {
    toy::Camera* camera = CameraRatio::cam->get();
    return camera ? camera->rect() : toy::Rect{0, 0, 1, 1};
}

toy::Vec2 screenSize() {
    const toy::Screen& screen = toy::world().screen();
    return {float(screen.width), float(screen.height)};
}

void makeBackgroundCamera(toy::World& world) {
    toy::SceneObject* object = world.createObject("BackgroundCam");
    auto* camera = object->addComponent<toy::Camera>();
    camera->setDepth(-2147483648.0f);  // the lowest 32-bit integer: drawn before every other camera
    camera->setClearFlags(toy::CameraClear::SolidColor);
    camera->setBackgroundColor(toy::Color::black());
    // An empty mask draws no objects, so this camera only clears to black.
    camera->setCullingMask(0);
    CameraRatio::backgroundCam = camera;
}

// The primary pointer as the engine's touch reading gives it (the first touch, else the
// mouse), so that a full-screen ad holds it too.
toy::Vec2 pointerOnScreen() { return toy::world().system<toy::TouchInput>().pointer().screen; }

}  // namespace

void CameraRatio::describe(toy::Describe& d) { d.field("_wantedAspectRatio", _wantedAspectRatio); }

void CameraRatio::onCreate() {
    toy::Camera* own = getComponent<toy::Camera>();
    cam = own ? own : toy::Camera::main(world());
    if (!cam->valid()) {
        toy::log::error("No camera available");
        return;
    }
    // SetCamera() is static and reads the static ratio, so the instance's value must be copied
    // first.
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void CameraRatio::SetCamera() {
    toy::Camera* camera = cam->get();
    if (!camera) {
        toy::log::error("No camera available");
        return;
    }
    toy::World& world = camera->world();
    const toy::Screen& screen = world.screen();
    // Guards the divisions below against a zero height or a zero ratio.
    if (screen.width <= 0 || screen.height <= 0) {
        toy::log::warning("CameraRatio: no screen to fit (", screen.width, " x ", screen.height, ")");
        return;
    }
    const float c = float(screen.width) / float(screen.height);
    const float wanted = wantedAspectRatio;
    // Truncation makes near matches equal: 1366 x 768 is about 1.7786, which gives 177, as does
    // 1.7777778. The full viewport is set again here because an earlier fit may have narrowed it.
    if (hundredths(c) == hundredths(wanted)) {
        camera->setRect({0, 0, 1, 1});
        if (toy::Camera* background = backgroundCam->get()) world.destroy(&background->object());
        backgroundCam = nullptr;
        return;
    }
    // A wider screen loses width, a narrower one height, and the bars are split evenly. On a 4:3
    // screen with 16:9 wanted, c / wanted is 0.75, so the view starts at 0.125 and covers three
    // quarters of the height.
    if (c > wanted)
        camera->setRect({(1 - wanted / c) / 2, 0, wanted / c, 1});
    else
        camera->setRect({0, (1 - c / wanted) / 2, 1, c / wanted});
    // A background camera that still exists is reused, so repeated refits do not pile them up.
    if (!backgroundCam->valid()) makeBackgroundCamera(world);
}

int CameraRatio::screenWidth() { return int(fittedViewport().width * screenSize().x); }

int CameraRatio::screenHeight() { return int(fittedViewport().height * screenSize().y); }

int CameraRatio::xOffset() { return int(fittedViewport().x * screenSize().x); }

int CameraRatio::yOffset() { return int(fittedViewport().y * screenSize().y); }

toy::Rect CameraRatio::screenRect() {
    const toy::Rect v = fittedViewport();
    const toy::Vec2 size = screenSize();
    return {v.x * size.x, v.y * size.y, v.width * size.x, v.height * size.y};
}

// Not clamped: over the left or bottom bar the result is negative.
toy::Vec2 CameraRatio::mousePosition() {
    return pointerOnScreen() - toy::Vec2(float(xOffset()), float(yOffset()));
}

toy::Vec2 CameraRatio::guiMousePosition() {
    const toy::Vec2 mouse = pointerOnScreen();
    const toy::Rect r = screenRect();
    // Flips y to count from the top. The rectangle's y counts from the bottom, but SetCamera()
    // leaves equal bars above and below, so the same limits fit both directions.
    const toy::Vec2 overlayPoint{mouse.x, screenSize().y - mouse.y};
    return {std::clamp(overlayPoint.x, r.x, r.x + r.width), std::clamp(overlayPoint.y, r.y, r.y + r.height)};
}
