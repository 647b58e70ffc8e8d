/*
 * Moves the main camera sideways in two steps a frame: onUpdate applies the edge slide and
 * onLateUpdate the drag. The static flags gate each step on its own, so both can act in one frame.
 * Each looks the camera up through mainCamera(), skips the frame when there is none, and ends in
 * clamp(), so one x limit holds for both.
 */
#include "camera/camera_motion.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/render/camera.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void CameraMotion::describe(toy::Describe& d) {
    d.field("Origin", Origin)
        .field("Difference", Difference)
        .field("ResetCamera", ResetCamera)
        .field("drag", drag);
}

void CameraMotion::onStart() {
    if (toy::Camera* camera = mainCamera()) ResetCamera = camera->transform().position();
}

void CameraMotion::onUpdate() {
    if (!*isMovingCamera) return;
    toy::Camera* camera = mainCamera();
    if (!camera) return;
    // Only moveLeft is read: the rooms set one of the two, and right is the other way.
    const float direction = *moveLeft ? -1.0f : 1.0f;
    camera->transform().translate({direction * kEdgeSpeed * world().deltaTime(), 0, 0});
    clamp(*camera);
}

void CameraMotion::onLateUpdate() {
    if (!*canDragCamera) return;
    const toy::TouchInput& touches = world().system<toy::TouchInput>();
    if (!touches.pointer().held) {
        drag = false;
        return;
    }
    toy::Camera* camera = mainCamera();
    if (!camera) return;
    const std::optional<toy::Vec3> pointer = touches.pointerInWorld();
    if (!pointer) return;
    toy::Transform& view = camera->transform();
    // Measured before this frame's move. With the camera at x 2, Origin.x 5 and the finger now
    // over 6, Difference.x is 4 and the camera goes to 1, which brings 5 back under the finger.
    Difference = *pointer - view.position();
    // On the first held frame Origin equals the pointer, so x works out to the camera's current x
    // and the view does not jump.
    if (!drag) {
        drag = true;
        Origin = *pointer;
    }
    toy::Vec3 position = view.position();
    position.x = Origin.x - Difference.x;
    view.setPosition(position);
    clamp(*camera);
}

toy::Camera* CameraMotion::mainCamera() {
    toy::Camera* camera = toy::Camera::main();
    if (!camera && !warnedNoCamera_)
        toy::log::warning("CameraMotion on '", object().path(), "': no main camera to move");
    // Finding a camera clears the flag, so losing it later warns once more.
    warnedNoCamera_ = camera == nullptr;
    return camera;
}

void CameraMotion::clamp(toy::Camera& camera) {
    const toy::Vec3 own = transform().position();
    const toy::Vec3 position = camera.transform().position();
    camera.transform().setPosition({std::clamp(position.x, -kLimitX, kLimitX), own.y, own.z});
}

TOY_REGISTER(CameraMotion);
