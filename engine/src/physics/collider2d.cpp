/*
 * The common part of the 2D colliders: shared settings, queries on the live shapes and the ties to
 * the physics scene. Enabling adds the collider to the scene and disabling removes it; scene_ is
 * null while it belongs to none. Setters store the value first and then update whatever is live,
 * so they also work before the collider is enabled.
 */
#include "toy/physics/collider2d.h"

#include "physics/physics_scene.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

TOY_REGISTER_ABSTRACT(Collider2D);

Collider2D::~Collider2D() {
    if (!scene_) return;
    // Copied first, so the second call does not depend on what removeCollider() leaves in scene_.
    PhysicsScene* scene = scene_;
    scene->removeCollider(*this);
    scene->forget(*this, false);
}

void Collider2D::describe(Describe& d) {
    Behaviour::describe(d);
    d.field("isTrigger", isTrigger_)
        .field("offset", offset_)
        .field("friction", friction_)
        .field("bounciness", bounciness_);
}

void Collider2D::shapeChanged() {
    if (scene_) scene_->reshape(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Asks for a rebuild, where a changed offset or size only asks for a reshape.
    if (scene_) scene_->rebuild(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    // Existing fixtures are changed in place, so no shapes are built again. With none the loop
    // does nothing and the stored value remains.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

int Collider2D::layer() const { return object().layer(); }

Bounds2D Collider2D::bounds() const {
    // Without shapes the bounds shrink to a point at the transform's position, leaving out the
    // offset.
    if (fixtures_.empty()) {
        const Vec2 p(transform().position());
        return {p, p};
    }
    // Box2D's own boxes span the last step's sweep; this is where the shapes are now.
    auto boxOf = [](const b2Fixture* f) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        return box;
    };
    // Starts from a real box because a fresh b2AABB holds no meaningful values; combining the
    // first one again changes nothing.
    b2AABB box = boxOf(fixtures_.front());
    for (const b2Fixture* f : fixtures_) box.Combine(boxOf(f));
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::overlapPoint(Vec2 point) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

// Tests the shapes pair by pair at their present transforms instead of reading Box2D's contacts.
// False if either collider has no fixtures.
bool Collider2D::isTouching(const Collider2D& other) const {
    for (const b2Fixture* f : fixtures_)
        for (const b2Fixture* g : other.fixtures_)
            if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                              g->GetBody()->GetTransform()))
                return true;
    return false;
}

void Collider2D::onEnable() { world().system<Physics2D>().scene().addCollider(*this); }

void Collider2D::onDisable() {
    if (scene_) scene_->removeCollider(*this);
}

void Collider2D::onDestroy() {
    // Uses findSystem() and checks for null, so a world without the physics system has nothing to
    // forget.
    if (Physics2D* physics = world().findSystem<Physics2D>()) physics->scene().forget(*this);
}

}  // namespace toy
