/*
 * Holds the settings of a rigid body and passes them on to a Box2D body while there is one.
 * Enabling enters it in the PhysicsScene; disabling or destroying takes it out. Settings are
 * stored first and then applied to the live body, so values given without a body are kept. Angles
 * are degrees here and radians in Box2D. Calls that make Box2D recompute its mass are followed by
 * applyMass().
 */
#include "toy/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "physics/physics_scene.h"
#include "toy/core/log.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
TOY_REGISTER(Rigidbody2D);

Rigidbody2D::~Rigidbody2D() {
    if (scene_) scene_->removeBody(*this);
}

void Rigidbody2D::describe(Describe& d) {
    Behaviour::describe(d);
    d.field("bodyType", bodyType_)
        .field("mass", mass_)
        .field("gravityScale", gravityScale_)
        .field("drag", drag_)
        .field("angularDrag", angularDrag_)
        .field("constraints", constraints_)
        .field("simulated", simulated_);
}

void Rigidbody2D::onEnable() { world().system<Physics2D>().scene().addBody(*this); }

void Rigidbody2D::onDisable() {
    if (scene_) scene_->removeBody(*this);
}

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes' areas; ours is set per body, so scale it.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Inertia grows in step with mass: shapes giving mass 4 and inertia 2 become inertia 5 for
        // a set mass of 10. The centre of mass stays where the shapes put it.
        data.I *= mass_ / data.mass;
    } else {
        // Without mass from shapes there is nothing to scale and the division would be by zero, so
        // the body acts as a point mass at its origin.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_ || body_->GetType() == box2dType(type)) return;
    body_->SetType(box2dType(type));
    // SetType() recomputes the mass from the shapes, which would lose the set value.
    applyMass();
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0.0f)) {
        log::warning("rigid body on '", name(), "': the mass must be positive, got ", mass);
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
    // Without a body this is the last value set, not one the simulation reached.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    // Box2D's fixed rotation only keeps contacts from turning a body; ours does not turn at all.
    angularVelocity_ = freezeRotation() ? 0.0f : degreesPerSecond;
    if (body_) body_->SetAngularVelocity(angularVelocity_ * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Unlike a velocity, a force given without a body is not remembered. The `true` below wakes a
    // sleeping body.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return Vec2(transform().position());
    return {body_->GetPosition().x, body_->GetPosition().y};
}

void Rigidbody2D::setPosition(Vec2 position) {
    Transform& t = transform();
    t.setPosition(Vec3(position, t.position().z));
    if (!body_) return;
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    // Transform and body agree now, so this place is noted as synced; the version is read after
    // the change so that it includes it.
    syncedPosition_ = position;
    seenVersion_ = t.version();
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRadToDeg;
    // This path yields -180 to 180, while a body's angle is not wrapped: after setRotation(450) a
    // live body reports 450.
    const Vec3 right = transform().right();
    return std::atan2(right.y, right.x) * kRadToDeg;
}

void Rigidbody2D::setRotation(float degrees) {
    Transform& t = transform();
    // Turning by the difference about z, rather than setting a fresh rotation, keeps tilt about
    // other axes. It must come before the body's SetTransform(): rotation() reads the live body
    // and would already return the target, leaving no difference.
    t.setRotation(quatFromZ(deltaAngle(rotation(), degrees)) * t.rotation());
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    // Kept as cosine and sine, taken from the body itself; 90 degrees is about (0, 1).
    syncedTurn_ = {body_->GetTransform().q.c, body_->GetTransform().q.s};
    seenVersion_ = t.version();
}

void Rigidbody2D::movePosition(Vec2 target) {
    if (!body_) return;
    // Only records the request; a second call before it is carried out replaces the target.
    moving_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (freezeRotation()) angularVelocity_ = 0;
    if (!body_) return;
    body_->SetFixedRotation(freezeRotation());
    // Changing fixed rotation makes Box2D recompute mass from the shapes, so the set mass is
    // applied again.
    applyMass();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

}  // namespace toy
