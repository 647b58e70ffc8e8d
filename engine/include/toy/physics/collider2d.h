// Collider2D: the shape of a scene object for physics, the base of the box,
// circle, edge and polygon colliders. It belongs to the nearest live
// Rigidbody2D on its object or above it, else it stands still where its
// transform is; either way it follows its transform (moves, reparenting,
// scale). A trigger only reports overlaps; a solid collider also collides.
// It takes part while enabled and active; leaving ends its contacts with exits.
#pragma once

#include <cstdint>
#include <vector>

#include "toy/core/math.h"
#include "toy/physics/bounds2d.h"
#include "toy/scene/behaviour.h"

class b2Body;
class b2Fixture;

namespace toy {

class FixtureBuilder;
class PhysicsScene;
class Rigidbody2D;

class Collider2D : public Behaviour {
    TOY_TYPE(Collider2D)

public:
    ~Collider2D() override;
    void describe(Describe& d) override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Where the shape sits in the object's own space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    int layer() const;
    // The body it belongs to; null when it stands on its own.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // The world area its shapes cover now.
    Bounds2D bounds() const;
    bool overlapPoint(Vec2 point) const;
    // Whether the shapes of the two colliders overlap now.
    bool isTouching(const Collider2D& other) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The shape in the object's own space, offset included.
    virtual void addShapes(FixtureBuilder& out) const = 0;
    // Subclasses call this when their shape values change.
    void shapeChanged();

private:
    friend class PhysicsScene;

    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    PhysicsScene* scene_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;     // the attached body's, or ownBody_
    b2Body* ownBody_ = nullptr;  // a static body of its own when no Rigidbody2D holds it
    std::vector<b2Fixture*> fixtures_;
    glm::mat3 placement_{1.0f};  // object space to body space, as the fixtures were built
    uint64_t seenVersion_ = 0;   // transform version the placement was checked against
    uint64_t builtInStep_ = 0;   // the physics step count when its fixtures were made
};

}  // namespace toy
