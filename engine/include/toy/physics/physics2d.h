// Physics2D: the 2D physics of a World, world.system<Physics2D>(). In each
// fixed step it syncs moved transforms into the simulation, steps it, writes
// moving bodies back, then tells the live behaviours of both objects of a pair:
// trigger enter, stay in each later step while they overlap, exit; collision
// enter and exit. It answers queries, which never see colliders on the
// raycast-ignoring layer and do see triggers, and tells behaviours when the
// primary pointer presses, releases or leaves their object's collider.
// Units are metres: keep objects between 0.1 and 10 units.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "toy/core/math.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/scene/system.h"

namespace toy {

class ColliderPointer;
class PhysicsScene;

class Physics2D final : public System {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics2D();
    ~Physics2D() override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    void setIterations(int velocityIterations, int positionIterations);

    // The first collider along the ray. A zero direction is a point query: the
    // collider under `origin`. A collider holding the origin is hit at distance 0.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity) const;
    // Every collider touching the circle, or the box turned by `angle` degrees,
    // nearest first.
    std::vector<RaycastHit2D> overlapCircleAll(Vec2 center, float radius) const;
    std::vector<RaycastHit2D> overlapBoxAll(Vec2 center, Vec2 size, float angle) const;
    // The collider under the point: the one nearest the camera (lowest z), then
    // the newest.
    RaycastHit2D overlapPoint(Vec2 point) const;

    // Takes transform changes into the simulation now instead of at the next step.
    void syncTransforms();
    // Pointer positions map to the world through the main camera (World::screenToWorld);
    // this overrides that mapping, for tests without a camera.
    void setScreenToWorld(std::function<Vec2(Vec2)> screenToWorld);

    void physicsStep(World& world, float dt) override;
    void pointer(World& world) override;
    void sceneUnloading(World& world) override;

    // The simulation itself, for the physics components.
    PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<ColliderPointer> pointer_;
};

}  // namespace toy
