#include "physics/contact_dispatch.h"

#include "scene/safe_call.h"
#include "toy/physics/collision2d.h"
#include "toy/scene/scene_object.h"

namespace toy {
namespace {

Collision2D collisionFor(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsB) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    if (e.kind != ContactKind::CollisionEnter) return c;
    // The stored normal points from a to b; the receiver wants it pointing at itself.
    const Vec2 normal = selfIsB ? e.info.normal : -e.info.normal;
    for (int i = 0; i < e.info.pointCount; ++i) c.contacts.push_back({e.info.points[i], normal});
    c.relativeVelocity = selfIsB ? e.info.velocityA - e.info.velocityB : e.info.velocityB - e.info.velocityA;
    return c;
}

void deliver(const ContactEvent& e, const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef,
             bool selfIsB) {
    Collider2D* self = selfRef.get();
    Collider2D* other = otherRef.get();
    if (!self || !other) return;
    const bool collision = e.kind == ContactKind::CollisionEnter || e.kind == ContactKind::CollisionExit;
    const Collision2D info = collision ? collisionFor(e, *self, *other, selfIsB) : Collision2D{};
    SceneObject& object = self->object();
    // By index: a behaviour may add components while it hears the contact.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (!selfRef.valid() || !otherRef.valid()) return;
        switch (e.kind) {
            case ContactKind::TriggerEnter:
                safeCall(*b, "onTriggerEnter", [&] { b->onTriggerEnter(*other); });
                break;
            case ContactKind::TriggerStay:
                safeCall(*b, "onTriggerStay", [&] { b->onTriggerStay(*other); });
                break;
            case ContactKind::TriggerExit:
                safeCall(*b, "onTriggerExit", [&] { b->onTriggerExit(*other); });
                break;
            case ContactKind::CollisionEnter:
                safeCall(*b, "onCollisionEnter", [&] { b->onCollisionEnter(info); });
                break;
            case ContactKind::CollisionExit:
                safeCall(*b, "onCollisionExit", [&] { b->onCollisionExit(info); });
                break;
        }
    }
}

// A collider switched off by a handler of an earlier contact of this step has had its
// exit: the enters and stays gathered before that no longer hold. Both sides of one
// contact still hear it, whatever the first side does.
bool stillHolds(const ContactEvent& e) {
    if (e.kind == ContactKind::TriggerExit || e.kind == ContactKind::CollisionExit) return true;
    const Collider2D* a = e.a.get();
    const Collider2D* b = e.b.get();
    return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

}  // namespace

void dispatchContacts(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (!stillHolds(e)) continue;
        deliver(e, e.a, e.b, false);
        deliver(e, e.b, e.a, true);
    }
}

}  // namespace toy
