/*
 * Each frame turns the screen height into the camera's half height in world units: 1080 pixels at
 * 100 per unit make 10.8 units, so the size becomes 5.4.
 */
#include "camera/pixel_density_camera.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(PixelDensityCamera);

void PixelDensityCamera::describe(toy::Describe& d) { d.field("pixelsToUnits", pixelsToUnits); }

void PixelDensityCamera::onCreate() {
    camera = getComponent<toy::Camera>();
    if (!camera) toy::log::warning("PixelDensityCamera: no camera on '", name(), "'; nothing to fit");
}

void PixelDensityCamera::onUpdate() {
    if (camera) camera->setOrthographicSize(world().screen().height / pixelsToUnits * 0.5f);
}
