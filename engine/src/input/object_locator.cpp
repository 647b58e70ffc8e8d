/*
 * Finds the screen position of an object given by name or path. An element with a rect on a canvas
 * answers with the centre of its rectangle; other objects have their position projected through
 * the main camera.
 */
#include "toy/input/object_locator.h"

#include "toy/render/camera.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"

namespace toy {

std::optional<Vec2> ObjectLocator::screenPoint(World& world, const std::string& nameOrPath,
                                               std::string& error) {
    SceneObject* object = world.findObject(nameOrPath);
    if (!object) {
        error = "no active object named '" + nameOrPath + "'";
        return std::nullopt;
    }
    // Tried before the camera, so UI can be located in a scene without one.
    if (const auto rect = uiScreenRect(object->transform())) return rect->center();
    Camera* camera = Camera::main(world);
    if (!camera) {
        error = "'" + nameOrPath + "' is in the world, and there is no main camera to see it through";
        return std::nullopt;
    }
    const Vec3 screen = camera->worldToScreenPoint(object->transform().position());
    return Vec2(screen.x, screen.y);
}

// Empty without a rect or a canvas, which sends screenPoint() on to the camera.
std::optional<Rect> ObjectLocator::uiScreenRect(const Transform& element) {
    if (!element.rect()) return std::nullopt;
    Canvas* canvas = Canvas::of(element);
    if (!canvas) return std::nullopt;
    // A scene loaded a moment ago has not been laid out by a frame yet.
    canvas->refreshIfStale();
    return canvas->screenRect(element);
}

}  // namespace toy
