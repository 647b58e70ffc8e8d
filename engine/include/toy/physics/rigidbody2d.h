// Rigidbody2D: puts its object under the physics simulation, together with the
// colliders on it and below it that have no body of their own. Dynamic bodies
// move under gravity, forces and contacts and write their place back to the
// transform after each step; kinematic bodies move only by velocity or
// movePosition; static ones stay. Moving the transform from code teleports the
// body. The body exists while the component is enabled and active; values set
// meanwhile are kept for it. Angles in degrees; mass 1 unless set.
#pragma once

#include <cstdint>
#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"

class b2Body;

namespace toy {

class Collider2D;
class PhysicsScene;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyConstraints2D { None, FreezeRotation };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Behaviour {
    TOY_TYPE(Rigidbody2D)

public:
    ~Rigidbody2D() override;
    void describe(Describe& d) override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // A force acts over the next step; an impulse changes the velocity at once.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // The body's place in the world; setting it teleports body and transform.
    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);
    // Moves to `target` during the next step by a velocity held for that step
    // only, so the body pushes and touches what lies on the way.
    void movePosition(Vec2 target);

    void sleep();
    void wakeUp();
    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return constraints_ == RigidbodyConstraints2D::FreezeRotation; }
    void setFreezeRotation(bool freeze);
    // A body that is not simulated neither moves nor touches nor is found by queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsScene;
    void applyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    Vec2 velocity_{0, 0};        // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise

    PhysicsScene* scene_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    uint64_t seenVersion_ = 0;   // transform version last synced with the body
    Vec2 syncedPosition_{0, 0};  // the pose body and transform agreed on then,
    Vec2 syncedTurn_{1, 0};      // its rotation as (cos, sin)
    bool moving_ = false;
    Vec2 moveTarget_{0, 0};
    bool activeInStep_ = false;  // awake and not static when the step began
};

}  // namespace toy

TOY_ENUM_NAMES(toy::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
TOY_ENUM_NAMES(toy::RigidbodyConstraints2D, "None", "FreezeRotation");
