/*
 * Connects a scene camera to the renderer and to coordinate conversion. Enabling registers it with
 * the Renderer, which picks the main camera; conversions build a fresh CameraView from the current
 * transform and screen size, so nothing needs updating after a move or resize.
 */
#include "toy/render/camera.h"

#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

Camera* Camera::main() { return World::exists() ? main(World::current()) : nullptr; }

Camera* Camera::main(World& world) {
    auto* renderer = world.findSystem<Renderer>();
    return renderer ? renderer->mainCamera() : nullptr;
}

CameraView Camera::view() const {
    const Screen& screen = world().screen();
    return CameraView(transform().position(), orthographicSize_, rect_, {screen.width, screen.height});
}

// Viewport (0.5, 0.5) is the middle of the camera's rectangle: with x 100 and width 400, it is
// screen x 300.
Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const CameraView v = view();
    const Rect& pixels = v.pixelRect();
    return v.screenToWorld(
        {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z});
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const CameraView v = view();
    const Rect& pixels = v.pixelRect();
    const Vec3 screen = v.worldToScreen(world);
    // A rectangle with no area would divide by zero.
    if (pixels.width <= 0 || pixels.height <= 0) return {0, 0, screen.z};
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

void Camera::onEnable() {
    world().system<Renderer>().add(*this);
    // Pointer positions everywhere in the engine map through whichever camera is main.
    world().setScreenToWorld([](Vec2 screen) -> std::optional<Vec3> {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        return camera->screenToWorldPoint(Vec3(screen, 0));
    });
}

void Camera::onDisable() {
    if (auto* renderer = world().findSystem<Renderer>()) renderer->remove(*this);
}

void Camera::describe(Describe& d) {
    d.field("orthographicSize", orthographicSize_)
        .field("rect", rect_)
        .field("depth", depth_)
        .field("clearFlags", clearFlags_)
        .field("backgroundColor", backgroundColor_)
        .field("cullingMask", cullingMask_);
}

TOY_REGISTER(Camera);

}  // namespace toy
