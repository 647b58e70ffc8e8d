// PhysicsScene: the Box2D world behind Physics2D and the bookkeeping between it
// and the scene: the live bodies and colliders, where their transforms stood
// when last synced, pending move-position requests and the contact pairs. The
// Box2D world is changed only from here, and never inside one of its callbacks.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "physics/contact_pairs.h"
#include "toy/core/math.h"

namespace toy {

class Collider2D;
class FixtureBuilder;
class Rigidbody2D;
class Transform;
enum class RigidbodyType2D;

b2BodyType box2dType(RigidbodyType2D type);

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    b2World& world() { return world_; }
    const b2World& world() const { return world_; }

    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    // Its shape values or placement changed: the fixtures it has take the new
    // shapes when these still pair up with them one to one, so touches carry on
    // unbroken; a different count or kind of pieces makes new fixtures, and so
    // do fixtures not yet stepped (no touches yet, boxes fitted to the old shape).
    void reshape(Collider2D& collider);
    // Its trigger flag changed: new fixtures, same body.
    void rebuild(Collider2D& collider);
    // The collider is destroyed: its reported contacts end now, with exits sent
    // (when `notify`) to the behaviours still live; none while a scene unloads.
    void forget(Collider2D& collider, bool notify = true);
    void setUnloading(bool unloading) { unloading_ = unloading; }

    // One fixed step: sync, moves, Box2D step, write-back, trigger pass, dispatch.
    void step(float dt);
    void syncTransforms();

    // Whether Box2D updated the contact of two bodies in this step: it does only
    // when one is dynamic and one was awake and not static as the step began.
    static bool box2dKeepsUp(const b2Body& a, const b2Body& b);
    // Awake and not static as this step began.
    static bool activeInStep(const b2Body& body);

    int velocityIterations = 8;
    int positionIterations = 3;

private:
    void attach(Collider2D& collider);
    void detach(Collider2D& collider);
    // Its shapes as they stand now; keeps the placement they were made for.
    FixtureBuilder shapesOf(Collider2D& collider);
    void createFixtures(Collider2D& collider, const FixtureBuilder& shapes);
    void destroyFixtures(Collider2D& collider);
    void wakeTouching(Collider2D& collider);
    Rigidbody2D* liveBodyFor(const Collider2D& collider) const;
    Rigidbody2D* bodyAboutToGoLive(const Collider2D& collider) const;
    glm::mat3 placementOf(const Collider2D& collider) const;
    void syncBody(Rigidbody2D& body);
    void syncCollider(Collider2D& collider);
    void startMoves(float dt);
    void endMoves();
    void writeBack();

    struct Move {
        b2Body* body;
        b2Vec2 velocityBefore;
        b2Vec2 moveVelocity;
    };

    b2World world_;
    ContactPairs pairs_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Move> moves_;
    uint64_t steps_ = 0;
    float stepTime_ = 0;
    bool unloading_ = false;
};

}  // namespace toy
