/*
 * Moves an object from waypoint to waypoint in the xy plane, frame by frame. onUpdate steps toward
 * targetWayPoint and, on arrival, advances currentWayPoint and sets the next target, so the two
 * fields must change together. The height in originalZ is recorded by recordStart and reused for
 * every position set here. isPlay gates the travel and is also cleared when there are too few
 * waypoints or one is missing.
 */
#include "motion/follow_points.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(FollowPoints);

namespace {

toy::Vec2 moveTowards(toy::Vec2 current, toy::Vec2 goal, float maxStep) {
    const toy::Vec2 delta = goal - current;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0) return goal;
    return current + delta / distance * maxStep;
}

}  // namespace

void FollowPoints::describe(toy::Describe& d) {
    d.field("typeTravel", typeTravel)
        .field("speed", speed)
        .field("followWithAngle", followWithAngle)
        .field("playOnAwake", playOnAwake)
        .field("points", points);
    d.method("Play", &FollowPoints::Play)
        .method("Stop", &FollowPoints::Stop)
        .method("Reset", &FollowPoints::Reset)
        .method("setSpeed", &FollowPoints::setSpeed);
}

void FollowPoints::onCreate() {
    recordStart();
    currentWayPoint = 0;
    isPlay = playOnAwake;
}

void FollowPoints::onStart() {
    if (points.size() > 1) {
        targetWayPoint = points[currentWayPoint];
        jumpTo(currentWayPoint);
    } else {
        // setPoints does not turn isPlay back on, so waypoints given after this need a call to
        // Play as well.
        isPlay = false;
    }
}

void FollowPoints::onUpdate() {
    if (points.size() <= 1 || !isPlay) return;
    toy::Transform* goal = target();
    if (!goal) return;
    const float dt = world().deltaTime();
    direction = goal->position() - transform().position();
    if (followWithAngle) {
        // A direction of (0, 3) gives 90 degrees. Each frame covers dt * 16 of the remaining turn,
        // 0.32 at 0.02 s; the cap at 1 stops long frames from turning past the goal.
        angle = std::atan2(direction.y, direction.x) * toy::kRadToDeg;
        transform().setRotation(
            glm::slerp(transform().rotation(), toy::quatFromZ(angle), std::min(dt * 16, 1.0f)));
    }
    const toy::Vec2 goalXY(goal->position());
    const toy::Vec2 now = moveTowards(toy::Vec2(transform().position()), goalXY, speed * dt);
    transform().setPosition({now, originalZ});
    const toy::Vec2 left = goalXY - now;
    // Compares squared lengths, so arrival means within 0.00001 units. Any movement left over in
    // this frame is not carried on to the next waypoint.
    if (glm::dot(left, left) >= 1e-10f) return;
    // With three waypoints the index runs 0, 1, 2 and wraps at 3. It is reset before the callback,
    // which may itself call setPoints.
    if (++currentWayPoint == int(points.size())) {
        currentWayPoint = 0;
        if (onComplete) onComplete();
        // The callback may have given other waypoints.
        if (points.size() <= 1) return;
        if (typeTravel == TypeTravel::Restart) jumpTo(0);
    }
    targetWayPoint = points[currentWayPoint];
}

void FollowPoints::setPoints(std::vector<toy::Ref<toy::Transform>> newPoints) {
    // The first call records the start again, so Reset then returns to where the object stood at
    // that call; later calls leave it alone.
    if (!isInit) recordStart();
    isInit = true;
    points = std::move(newPoints);
    if (points.size() <= 1) return;
    currentWayPoint = 0;
    targetWayPoint = points[0];
    jumpTo(0);
}

void FollowPoints::Reset() { transform().setPosition({toy::Vec2(originalPosition), originalZ}); }

void FollowPoints::recordStart() {
    tmpPosition = originalPosition = transform().position();
    originalZ = originalPosition.z;
}

bool FollowPoints::jumpTo(int index) {
    toy::Transform* point = points[index].get();
    if (!point) {
        toy::log::warning("FollowPoints on '", object().path(), "': waypoint ", index, " is missing");
        return false;
    }
    transform().setPosition({toy::Vec2(point->position()), originalZ});
    return true;
}

toy::Transform* FollowPoints::target() {
    if (toy::Transform* goal = targetWayPoint.get()) return goal;
    toy::log::warning("FollowPoints on '", object().path(), "': waypoint ", currentWayPoint,
                      " is missing; the travel stops");
    // Stopping here also means the warning is logged once, not every frame.
    isPlay = false;
    return nullptr;
}
