#include "physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "physics/contact_dispatch.h"
#include "physics/fixture_builder.h"
#include "physics/trigger_overlaps.h"
#include "toy/physics/collider2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/scene_object.h"

namespace toy {
namespace {

struct Pose {
    Vec2 position;
    float angle;  // radians
};

Pose poseOf(const Transform& t) {
    const Vec3 right = t.right();
    return {Vec2(t.localToWorld()[3]), std::atan2(right.y, right.x)};
}

Pose poseOf(const b2Body& body) { return {{body.GetPosition().x, body.GetPosition().y}, body.GetAngle()}; }

float wrapRadians(float a) { return std::remainder(a, 2 * kPi); }

bool samePose(const Pose& a, const Pose& b) {
    constexpr float kTolerance = 1e-6f;
    return std::abs(a.position.x - b.position.x) <= kTolerance &&
           std::abs(a.position.y - b.position.y) <= kTolerance &&
           std::abs(wrapRadians(a.angle - b.angle)) <= kTolerance;
}

// The 2D part of a world matrix: x and y of the first two axes and of the origin.
glm::mat3 affineOf(const Mat4& m) {
    return {Vec3(m[0].x, m[0].y, 0), Vec3(m[1].x, m[1].y, 0), Vec3(m[3].x, m[3].y, 1)};
}

// The turn about z from one rotation to another, both given as (cos, sin), by half angles.
Quat turnAboutZ(Vec2 from, Vec2 to) {
    const float c = to.x * from.x + to.y * from.y;
    const float s = to.y * from.x - to.x * from.y;
    return Quat(std::sqrt(std::max(0.0f, (1 + c) / 2)), 0, 0,
                std::copysign(std::sqrt(std::max(0.0f, (1 - c) / 2)), s));
}

glm::mat3 inverseOf(const Pose& pose) {
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    const Vec2 t(-(c * pose.position.x + s * pose.position.y), s * pose.position.x - c * pose.position.y);
    return {Vec3(c, -s, 0), Vec3(s, c, 0), Vec3(t, 1)};
}

bool nearlyEqual(const glm::mat3& a, const glm::mat3& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::abs(a[i][j] - b[i][j]) > 1e-5f * (1.0f + std::abs(a[i][j]))) return false;
    return true;
}

template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

b2BodyType box2dType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

PhysicsScene::PhysicsScene() : world_(b2Vec2(0.0f, -9.81f)) { world_.SetContactListener(&pairs_); }

PhysicsScene::~PhysicsScene() {
    // The World destroys its objects first; anything still here is cut loose.
    world_.SetContactListener(nullptr);
    for (Collider2D* c : colliders_) {
        c->scene_ = nullptr;
        c->attached_ = nullptr;
        c->body_ = c->ownBody_ = nullptr;
        c->fixtures_.clear();
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->scene_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
}

bool PhysicsScene::box2dKeepsUp(const b2Body& a, const b2Body& b) {
    if (a.GetType() != b2_dynamicBody && b.GetType() != b2_dynamicBody) return false;
    return activeInStep(a) || activeInStep(b);
}

bool PhysicsScene::activeInStep(const b2Body& body) {
    auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
    return rb && rb->activeInStep_;
}

// ---- bodies ----

void PhysicsScene::addBody(Rigidbody2D& rb) {
    if (rb.body_) return;  // made early for one of its colliders
    const Pose pose = poseOf(rb.transform());
    b2BodyDef def;
    def.type = box2dType(rb.bodyType_);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.scene_ = this;
    rb.body_ = world_.CreateBody(&def);
    rb.seenVersion_ = rb.transform().version();
    rb.syncedPosition_ = pose.position;
    rb.syncedTurn_ = {rb.body_->GetTransform().q.c, rb.body_->GetTransform().q.s};
    bodies_.push_back(&rb);

    // Colliders on it and below it that stood on their own, or on a body further up, now belong to it.
    for (Collider2D* c : rb.object().getComponentsInChildren<Collider2D>()) {
        if (c->scene_ != this || liveBodyFor(*c) == c->attached_) continue;
        detach(*c);
        attach(*c);
    }
    rb.applyMass();
}

void PhysicsScene::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const std::vector<Collider2D*> held = rb.colliders_;
    for (Collider2D* c : held) detach(*c);
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    world_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.moving_ = false;
    rb.scene_ = nullptr;
    removeFrom(bodies_, &rb);
    // Colliders that stay live fall back to a body further up, or to their own.
    for (Collider2D* c : held)
        if (c->scene_ == this && c->object().activeInHierarchy()) attach(*c);
}

// ---- colliders ----

void PhysicsScene::addCollider(Collider2D& c) {
    c.scene_ = this;
    colliders_.push_back(&c);
    attach(c);
}

void PhysicsScene::removeCollider(Collider2D& c) {
    detach(c);
    removeFrom(colliders_, &c);
    c.scene_ = nullptr;
}

void PhysicsScene::reshape(Collider2D& c) {
    if (!c.body_) return;
    const FixtureBuilder shapes = shapesOf(c);
    // Box2D keeps a shrunk shape's roomier box; a collider sized right after it
    // was made (the usual way code builds one) would slow every query near it.
    if (c.builtInStep_ == steps_ || !shapes.reshape(c.fixtures_)) {
        destroyFixtures(c);
        createFixtures(c, shapes);
        return;
    }
    // Setting the body where it stands refits its fixtures' broad-phase boxes;
    // Box2D keeps their contacts, and looks for new pairs only where a shape left its old box.
    c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
    if (c.attached_) c.attached_->applyMass();
    wakeTouching(c);
}

void PhysicsScene::wakeTouching(Collider2D& c) {
    // Box2D would leave a sleeping body resting on the changed shape as it was,
    // even in mid-air: wake both sides, as ending those contacts would have.
    for (b2ContactEdge* edge = c.body_->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        const b2Fixture* a = contact.GetFixtureA();
        const b2Fixture* b = contact.GetFixtureB();
        if (contact.GetManifold()->pointCount == 0 || a->IsSensor() || b->IsSensor()) continue;
        if (colliderOf(a) != &c && colliderOf(b) != &c) continue;
        edge->other->SetAwake(true);
        c.body_->SetAwake(true);
    }
}

void PhysicsScene::rebuild(Collider2D& c) {
    if (!c.body_) return;
    destroyFixtures(c);
    createFixtures(c, shapesOf(c));
}

void PhysicsScene::forget(Collider2D& c, bool notify) {
    std::vector<ContactEvent> exits = pairs_.forget(c);
    if (notify && !unloading_) dispatchContacts(exits);
}

Rigidbody2D* PhysicsScene::liveBodyFor(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->object().getComponent<Rigidbody2D>(); rb && rb->body_ && rb->scene_ == this)
            return rb;
    return nullptr;
}

Rigidbody2D* PhysicsScene::bodyAboutToGoLive(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->object().getComponent<Rigidbody2D>();
        if (!rb) continue;
        if (rb->body_) return nullptr;
        if (rb->enabled() && t->object().activeInHierarchy()) return rb;
    }
    return nullptr;
}

void PhysicsScene::attach(Collider2D& c) {
    // Activating an object enables its components in order; a collider listed
    // before its body would otherwise stand alone for a moment and be rebuilt.
    if (Rigidbody2D* waiting = bodyAboutToGoLive(c)) {
        addBody(*waiting);
        if (c.body_) return;
    }
    c.attached_ = liveBodyFor(c);
    if (c.attached_) {
        c.body_ = c.attached_->body_;
        c.attached_->colliders_.push_back(&c);
    } else {
        const Pose pose = poseOf(c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        c.ownBody_ = c.body_ = world_.CreateBody(&def);
    }
    c.seenVersion_ = c.transform().version();
    createFixtures(c, shapesOf(c));
}

void PhysicsScene::detach(Collider2D& c) {
    if (!c.body_) return;
    destroyFixtures(c);
    if (c.attached_) removeFrom(c.attached_->colliders_, &c);
    if (c.ownBody_) world_.DestroyBody(c.ownBody_);
    c.attached_ = nullptr;
    c.body_ = c.ownBody_ = nullptr;
}

glm::mat3 PhysicsScene::placementOf(const Collider2D& c) const {
    const Transform& bodyTransform = c.attached_ ? c.attached_->transform() : c.transform();
    return inverseOf(poseOf(bodyTransform)) * affineOf(c.transform().localToWorld());
}

FixtureBuilder PhysicsScene::shapesOf(Collider2D& c) {
    c.placement_ = placementOf(c);
    FixtureBuilder shapes(c.placement_);
    c.addShapes(shapes);
    return shapes;
}

void PhysicsScene::createFixtures(Collider2D& c, const FixtureBuilder& shapes) {
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtures_ = shapes.create(*c.body_, def);
    c.builtInStep_ = steps_;
    if (c.attached_) c.attached_->applyMass();
}

void PhysicsScene::destroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.attached_) c.attached_->applyMass();
}

// ---- transforms ----

void PhysicsScene::syncTransforms() {
    for (Rigidbody2D* rb : bodies_) syncBody(*rb);
    for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

void PhysicsScene::syncBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    if (t.version() == rb.seenVersion_) return;
    rb.seenVersion_ = t.version();
    const Pose pose = poseOf(t);
    if (samePose(pose, poseOf(*rb.body_))) return;
    rb.body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    if (rb.body_->GetType() == b2_dynamicBody) rb.body_->SetAwake(true);
    rb.syncedPosition_ = pose.position;
    rb.syncedTurn_ = {rb.body_->GetTransform().q.c, rb.body_->GetTransform().q.s};
}

void PhysicsScene::syncCollider(Collider2D& c) {
    const Transform& t = c.transform();
    if (t.version() == c.seenVersion_ || !c.body_) return;
    c.seenVersion_ = t.version();
    if (liveBodyFor(c) != c.attached_) {  // reparented onto or off a body
        detach(c);
        attach(c);
        return;
    }
    if (c.ownBody_) {
        const Pose pose = poseOf(t);
        if (!samePose(pose, poseOf(*c.ownBody_)))
            c.ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    }
    if (!nearlyEqual(placementOf(c), c.placement_)) reshape(c);
}

void PhysicsScene::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
        const b2Transform& xf = body.GetTransform();
        const Vec2 turn(xf.q.c, xf.q.s);
        const bool moved = xf.p.x != rb->syncedPosition_.x || xf.p.y != rb->syncedPosition_.y;
        const bool turned = turn != rb->syncedTurn_;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        // A root's z is its local one: no need to build the world matrix for it.
        if (moved) t.setPosition(Vec3(xf.p.x, xf.p.y, t.parent() ? t.position().z : t.localPosition().z));
        // Turned about z by the body's change, keeping any other turn (a flip) the object has.
        if (turned) t.setRotation(turnAboutZ(rb->syncedTurn_, turn) * t.rotation());
        rb->syncedPosition_ = {xf.p.x, xf.p.y};
        rb->syncedTurn_ = turn;
        // Settle a child's cached matrix, so that a later move of a parent bumps its version again.
        if (t.parent()) t.localToWorld();
        rb->seenVersion_ = t.version();
        for (Collider2D* c : rb->colliders_)
            if (&c->transform() == &t) c->seenVersion_ = t.version();
    }
}

// ---- the step ----

void PhysicsScene::startMoves(float dt) {
    moves_.clear();
    stepTime_ = dt;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->moving_) continue;
        rb->moving_ = false;
        b2Body* body = rb->body_;
        const b2Vec2 target(rb->moveTarget_.x, rb->moveTarget_.y);
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(target, body->GetAngle());
            continue;
        }
        const b2Vec2 velocity = (1.0f / dt) * (target - body->GetPosition());
        moves_.push_back({body, body->GetLinearVelocity(), velocity});
        body->SetLinearVelocity(velocity);
    }
}

void PhysicsScene::endMoves() {
    // The move's velocity was lent for one step. A dynamic body keeps what contacts
    // and gravity added; Box2D cut the lent part down to its largest step if it had to.
    for (const Move& m : moves_) {
        b2Vec2 lent = m.moveVelocity;
        const float reach = lent.Length() * stepTime_;
        if (reach > b2_maxTranslation) lent *= b2_maxTranslation / reach;
        b2Vec2 after = m.velocityBefore;
        if (m.body->GetType() == b2_dynamicBody) after += m.body->GetLinearVelocity() - lent;
        m.body->SetLinearVelocity(after);
    }
    moves_.clear();
}

void PhysicsScene::step(float dt) {
    unloading_ = false;
    ++steps_;
    // A body made early for a collider whose activation was then cut short (an
    // onCreate deactivated the object) does not outlive that activation.
    for (size_t i = bodies_.size(); i-- > 0;)
        if (!bodies_[i]->isActiveAndEnabled()) removeBody(*bodies_[i]);
    syncTransforms();
    startMoves(dt);
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        rb->activeInStep_ = body.IsEnabled() && body.IsAwake() && body.GetType() != b2_staticBody;
    }
    world_.Step(dt, velocityIterations, positionIterations);
    endMoves();
    writeBack();
    findTriggerOverlaps(world_, pairs_);
    dispatchContacts(pairs_.collect());
}

}  // namespace toy
