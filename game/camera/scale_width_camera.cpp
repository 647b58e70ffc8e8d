/*
 * Works out each frame how many pixels tall a view `targetWidth` pixels wide is at the screen's
 * shape, and gives the camera half of that in world units. The width tween just writes
 * `targetWidth`; the camera follows when the next update reads it.
 */
#include "camera/scale_width_camera.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(ScaleWidthCamera);

void ScaleWidthCamera::describe(toy::Describe& d) {
    d.field("targetWidth", targetWidth).field("pixelsToUnits", pixelsToUnits).field("height", height);
}

void ScaleWidthCamera::onCreate() {
    camera = getComponent<toy::Camera>();
    if (!camera) toy::log::warning("ScaleWidthCamera: no camera on '", name(), "'; nothing to fit");
}

void ScaleWidthCamera::onUpdate() {
    const toy::Screen& screen = world().screen();
    if (!camera || screen.width <= 0) return;
    // The cast avoids integer division: 640 across a 1280 by 720 screen gives 0.5 * 720 = 360, so
    // size 1.8.
    height = int(std::nearbyint(float(targetWidth) / screen.width * screen.height));
    camera->setOrthographicSize(height / pixelsToUnits * 0.5f);
}

void ScaleWidthCamera::setTargetWidth(int newTargetWidth, float time) {
    world()
        .system<toy::TweenManager>()
        .value<float>(float(targetWidth), float(newTargetWidth), time,
                      [this](const float& width) { targetWidth = int(width); })
        .setTarget(*this);
}
