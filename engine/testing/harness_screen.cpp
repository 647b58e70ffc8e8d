/*
 * Turns a world point or an object's path into the screen position where a test can aim its input.
 */
#include "toy/testing/harness.h"

#include <stdexcept>

#include "toy/input/object_locator.h"
#include "toy/render/camera.h"

namespace toy::testing {

Vec2 Harness::screenOf(Vec3 world) const {
    Camera* camera = Camera::main(*world_);
    if (!camera) throw std::runtime_error("no main camera");
    const Vec3 p = camera->worldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

Vec2 Harness::screenOf(const std::string& path) const {
    SceneObject& found = object(path);
    // A UI object is met at the centre of its screen rectangle; anything else goes through the
    // main camera.
    if (const auto rect = ObjectLocator::uiScreenRect(found.transform())) return rect->center();
    return screenOf(found.transform().position());
}

}  // namespace toy::testing
