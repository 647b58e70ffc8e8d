#include "camera/follow_camera.h"

#include <algorithm>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace Helpers {

namespace {

// A critically damped spring toward `aim` that takes about `smoothTime` seconds and never
// overshoots: a step that would pass the aim lands on it and stops.
toy::Vec3 smoothDamp(const toy::Vec3& current, const toy::Vec3& aim, toy::Vec3& velocity, float smoothTime,
                     float dt) {
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const toy::Vec3 change = current - aim;
    const toy::Vec3 pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    toy::Vec3 next = aim + (change + pull) * decay;
    if (glm::dot(aim - current, next - aim) > 0) {
        next = aim;
        velocity = toy::Vec3(0);
    }
    return next;
}

toy::Vec3 moveTowards(const toy::Vec3& current, const toy::Vec3& goal, float maxDistance) {
    const toy::Vec3 gap = goal - current;
    const float distance = glm::length(gap);
    if (distance <= maxDistance || distance == 0) return goal;
    return current + gap / distance * maxDistance;
}

}  // namespace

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
    if (std::abs(dx) > lookAheadMoveThreshold)
        lookAheadPos = {lookAheadFactor * (dx < 0 ? -1.0f : 1.0f), 0, 0};
    else
        lookAheadPos = moveTowards(lookAheadPos, toy::Vec3(0), world().deltaTime() * lookAheadReturnSpeed);

    const toy::Vec3 aim = targetPosition + lookAheadPos + toy::Vec3(0, 0, offsetZ);
    toy::Vec3 next = smoothDamp(transform().position(), aim, currentVelocity, damping, world().deltaTime());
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
    follow = false;
    lastTargetPosition = toy::Vec3(0);
    currentVelocity = toy::Vec3(0);
    lookAheadPos = toy::Vec3(0);
}

TOY_REGISTER(FollowCamera);

}  // namespace Helpers
