/*
 * Watches the screen size frame by frame and hands a new one to the subclass's fit(), which sets
 * up the camera found at creation. A tween can change the target width meanwhile, without causing
 * a fit by itself.
 */
#include "camera/camera_fitter.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void CameraFitter::describe(toy::Describe& d) {
    d.field("targetWidth", targetWidth).field("pixelsToUnits", pixelsToUnits).field("height", height);
    d.field("ScreenSizeX", ScreenSizeX).field("ScreenSizeY", ScreenSizeY);
}

void CameraFitter::onCreate() {
    camera = getComponent<toy::Camera>();
    if (!camera) toy::log::warning(typeName(), ": no camera on '", name(), "'; nothing to fit");
}

void CameraFitter::onUpdate() {
    const toy::Screen& screen = world().screen();
    if (screen.width == ScreenSizeX && screen.height == ScreenSizeY) return;
    // A minimised window has no size to fit; the fit follows when it comes back.
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    fit(*camera, screen.width, screen.height);
    // Stored only after a fit, so a size skipped above is tried again next frame.
    ScreenSizeX = screen.width;
    ScreenSizeY = screen.height;
}

void CameraFitter::setTargetWidth(int newTargetWidth, float time) {
    world()
        .system<toy::TweenManager>()
        .value<float>(float(targetWidth), float(newTargetWidth), time,
                      [this](const float& width) { targetWidth = int(width); })
        .setTarget(*this);
}

// 2.5 gives 2 and 3.5 gives 4 in the default rounding mode.
int CameraFitter::nearest(float value) { return int(std::nearbyint(value)); }
