/*
 * The public face of 2D physics: it checks and converts arguments, then passes the work to the
 * scene that owns the Box2D world, to the query functions or to the pointer tracker. Queries read
 * the Box2D world as it stands, so a transform changed since the last step counts only after
 * syncTransforms().
 */
#include "toy/physics/physics2d.h"

#include "physics/collider_pointer.h"
#include "physics/physics_queries.h"
#include "physics/physics_scene.h"
#include "toy/core/log.h"

namespace toy {

Physics2D::Physics2D()
    : scene_(std::make_unique<PhysicsScene>()), pointer_(std::make_unique<ColliderPointer>()) {}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = scene_->world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 gravity) { scene_->world().SetGravity(b2Vec2(gravity.x, gravity.y)); }

void Physics2D::setIterations(int velocityIterations, int positionIterations) {
    // Values below 1 are raised, so the solver runs at least one pass of each kind.
    scene_->velocityIterations = std::max(1, velocityIterations);
    scene_->positionIterations = std::max(1, positionIterations);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) const {
    return queryRay(scene_->world(), origin, direction, distance);
}

std::vector<RaycastHit2D> Physics2D::overlapCircleAll(Vec2 center, float radius) const {
    // The negated test also refuses NaN; a radius of 0 is allowed.
    if (!(radius >= 0.0f)) {
        log::warning("overlapCircleAll: the radius must not be negative (", radius, ")");
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(center.x, center.y);
    return queryOverlap(scene_->world(), circle, center);
}

std::vector<RaycastHit2D> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angle) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        log::warning("overlapBoxAll: the box needs a width and a height (", size.x, " x ", size.y, ")");
        return {};
    }
    b2PolygonShape box;
    // SetAsBox takes half extents and radians: a 4 x 2 box passes 2 and 1.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(center.x, center.y), angle * kDegToRad);
    return queryOverlap(scene_->world(), box, center);
}

RaycastHit2D Physics2D::overlapPoint(Vec2 point) const { return queryPoint(scene_->world(), point); }

void Physics2D::syncTransforms() { scene_->syncTransforms(); }

void Physics2D::setScreenToWorld(std::function<Vec2(Vec2)> screenToWorld) {
    pointer_->setScreenToWorld(std::move(screenToWorld));
}

void Physics2D::physicsStep(World&, float dt) { scene_->step(dt); }

void Physics2D::pointer(World& world) {
    // While the unloading flag is set, colliders going away send no exit events. It is lifted here
    // as well as in step(), so pointer hooks run with exits enabled.
    scene_->setUnloading(false);
    pointer_->update(world, *this);
}

void Physics2D::sceneUnloading(World&) { scene_->setUnloading(true); }

}  // namespace toy
