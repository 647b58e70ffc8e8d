// Shared by the physics tests: a headless World stepped one physics step per
// frame, makers for bodies and colliders, and a behaviour that writes down the
// contacts its object hears as "enter:other", "stay:other", "exit:other",
// "hit:other", "part:other".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toy/physics/box_collider2d.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/physics/collision2d.h"
#include "toy/physics/physics2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/testing/harness.h"

namespace toy::test {

// Records callbacks in the order they arrive. There is no handler for a collision that merely
// continues, so a lasting solid contact shows up as one "hit" line, whereas a lasting trigger
// contact adds a "stay" line each time it is reported.
class ContactLog : public Behaviour {
    TOY_TYPE(ContactLog)
public:
    std::vector<std::string> lines;
    // Copies of the collisions, kept so that a test can examine contacts and velocities after the
    // callback has returned.
    std::vector<Collision2D> hits;

    void onTriggerEnter(Collider2D& other) override { lines.push_back("enter:" + other.name()); }
    void onTriggerStay(Collider2D& other) override { lines.push_back("stay:" + other.name()); }
    void onTriggerExit(Collider2D& other) override { lines.push_back("exit:" + other.name()); }
    void onCollisionEnter(const Collision2D& c) override {
        lines.push_back("hit:" + c.collider->name());
        hits.push_back(c);
    }
    void onCollisionExit(const Collision2D& c) override { lines.push_back("part:" + c.collider->name()); }
    // Hands over the lines and leaves the list empty, so the next call returns just what came in
    // between. The entries in hits stay.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    World& world() { return h.world(); }
    Physics2D& physics() { return world().system<Physics2D>(); }
    // One frame of exactly one fixed step.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world().step(World::fixedDeltaTime());
    }

    SceneObject* object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        SceneObject* o = world().createObject(name, parent);
        // The position is set after parenting and is in world space, so a child made at (0, 11)
        // under a parent at (0, 10) stands at (0, 11).
        o->transform().setPosition(Vec3(at, 0));
        return o;
    }
    BoxCollider2D* box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false,
                       Transform* parent = nullptr) {
        auto* c = object(name, at, parent)->addComponent<BoxCollider2D>();
        c->setSize(size);
        c->setTrigger(trigger);
        return c;
    }
    CircleCollider2D* circle(const std::string& name, Vec2 at, float radius, bool trigger = false,
                             Transform* parent = nullptr) {
        auto* c = object(name, at, parent)->addComponent<CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        return c;
    }
    // Adds the body to the collider's own object. Colliders already on that object or below it,
    // with no nearer body, become attached to it.
    Rigidbody2D* body(Collider2D* c, RigidbodyType2D type) {
        auto* rb = c->object().addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
    // Call this before the steps of interest, since contacts reported earlier are not recorded.
    ContactLog* log(Collider2D* c) { return c->object().addComponent<ContactLog>(); }

    testing::Harness h;
};

}  // namespace toy::test
