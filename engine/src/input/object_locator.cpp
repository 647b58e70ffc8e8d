#include "toy/input/object_locator.h"

#include "toy/render/camera.h"
#include "toy/scene/world.h"

namespace toy {

std::optional<Vec2> ObjectLocator::screenPoint(World& world, const std::string& nameOrPath,
                                               std::string& error) {
    SceneObject* object = world.findObject(nameOrPath);
    if (!object) {
        error = "no active object named '" + nameOrPath + "'";
        return std::nullopt;
    }
    if (object->transform().rect()) return uiRect(object->transform(), world.screen()).center();
    Camera* camera = Camera::main(world);
    if (!camera) {
        error = "'" + nameOrPath + "' is in the world, and there is no main camera to see it through";
        return std::nullopt;
    }
    const Vec3 screen = camera->worldToScreenPoint(object->transform().position());
    return Vec2(screen.x, screen.y);
}

Rect ObjectLocator::uiRect(const Transform& element, const Screen& screen) {
    // The top element of a UI tree is its canvas, which covers the screen.
    const Transform* parent = element.parent();
    if (!parent || !parent->rect()) return {0, 0, float(screen.width), float(screen.height)};
    const Rect area = uiRect(*parent, screen);
    const RectData& data = *element.rect();
    const Vec2 anchorLow = area.min() + Vec2(area.width, area.height) * data.anchorMin;
    const Vec2 anchorHigh = area.min() + Vec2(area.width, area.height) * data.anchorMax;
    const Vec2 size = anchorHigh - anchorLow + data.sizeDelta;
    const Vec2 pivot = anchorLow + (anchorHigh - anchorLow) * data.pivot + data.anchoredPosition;
    const Vec2 low = pivot - size * data.pivot;
    return {low.x, low.y, size.x, size.y};
}

}  // namespace toy
