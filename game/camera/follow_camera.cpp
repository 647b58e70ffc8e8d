/*
 * Each late update aims at the target plus a sideways lead and the starting depth, and moves part
 * of the way there by smoothing. The target's last position and the smoothing velocity carry over
 * between frames, so measureFrom() must run when a target is taken, before the first step. While
 * there is none, the frame goes to the search instead.
 */
#include "camera/follow_camera.h"

#include <algorithm>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace Helpers {

void FollowCamera::describe(toy::Describe& d) {
    d.field("target", target)
        .field("damping", damping)
        .field("lookAheadFactor", lookAheadFactor)
        .field("lookAheadReturnSpeed", lookAheadReturnSpeed)
        .field("lookAheadMoveThreshold", lookAheadMoveThreshold)
        .field("yPosRestriction", yPosRestriction)
        .field("follow", follow)
        .method("FindPlayer", &FollowCamera::FindPlayer)
        .method("reset", &FollowCamera::reset);
}

void FollowCamera::onStart() {
    if (target) measureFrom(*target);
}

void FollowCamera::onLateUpdate() {
    if (!follow) return;
    if (!target) {
        FindPlayer();
        return;
    }
    const toy::Vec3 targetPosition = target->position();
    const float dx = targetPosition.x - lastTargetPosition.x;
    // With the defaults, a step of 0.15 to the right sets the lead to 3 at once; when the target
    // rests, the lead takes 3 / 0.5 = 6 seconds to fade.
    if (std::abs(dx) > lookAheadMoveThreshold)
        lookAheadPos = {lookAheadFactor * (dx < 0 ? -1.0f : 1.0f), 0, 0};
    else
        lookAheadPos =
            toy::moveTowards(lookAheadPos, toy::Vec3(0), world().deltaTime() * lookAheadReturnSpeed);

    const toy::Vec3 aim = targetPosition + lookAheadPos + toy::Vec3(0, 0, offsetZ);
    toy::Vec3 next =
        toy::smoothDamp(transform().position(), aim, currentVelocity, damping, world().deltaTime());
    // The floor applies to the smoothed position, so the aim itself may lie below it.
    next.y = std::max(next.y, yPosRestriction);
    transform().setPosition(next);
    lastTargetPosition = targetPosition;
}

void FollowCamera::FindPlayer() {
    if (!follow || world().time() < nextTimeToSearch) return;
    if (toy::SceneObject* player = world().findWithTag("Player")) {
        target = &player->transform();
        measureFrom(*target);
    }
    nextTimeToSearch = world().time() + kSearchInterval;
}

void FollowCamera::measureFrom(const toy::Transform& newTarget) {
    lastTargetPosition = newTarget.position();
    offsetZ = transform().position().z - lastTargetPosition.z;
}

void FollowCamera::reset() {
    transform().setPosition({0, 0, -10});
    // Nothing in this class turns follow on again; target and offsetZ keep their values.
    follow = false;
    lastTargetPosition = toy::Vec3(0);
    currentVelocity = toy::Vec3(0);
    lookAheadPos = toy::Vec3(0);
}

TOY_REGISTER(FollowCamera);

}  // namespace Helpers
