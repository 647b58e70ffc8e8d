/*
 * Turns the state of the primary pointer into hook calls on behaviours. Each update maps the
 * screen point to the world, finds the collider there and compares it with what the previous frame
 * left: the collider under the pointer, the one pressed and whether the pointer was down.
 */
#include "physics/collider_pointer.h"

#include "scene/safe_call.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/world.h"

namespace toy {

void ColliderPointer::notify(Collider2D& collider, void (Behaviour::*hook)(), const char* what) {
    // A hook may destroy the collider, so the loop watches this Ref and stops once it is no longer
    // valid.
    const Ref<Collider2D> target(&collider);
    SceneObject& object = collider.object();
    for (size_t i = 0; i < object.components().size() && target.valid(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (b && b->isActiveAndEnabled()) safeCall(*b, what, [b, hook] { (b->*hook)(); });
    }
}

void ColliderPointer::update(World& world, const Physics2D& physics) {
    Vec2 screen{0, 0};
    bool down = false;
    world.input().primaryPointer(screen, down);
    std::optional<Vec2> point;
    if (screenToWorld_)
        point = screenToWorld_(screen);
    else if (auto mapped = world.screenToWorld(screen))
        point = Vec2(*mapped);
    // The stored state stays as it was, so a release during unmapped frames is reported at the
    // next mapped one.
    if (!point) return;
    Collider2D* now = physics.overlapPoint(*point).collider.get();

    if (Collider2D* before = over_.get(); before && before != now)
        notify(*before, &Behaviour::onPointerExit, "onPointerExit");
    over_ = now;
    if (down && !wasDown_) {
        pressed_ = now;
        if (now) notify(*now, &Behaviour::onPointerDown, "onPointerDown");
    } else if (!down && wasDown_) {
        if (Collider2D* pressed = pressed_.get()) notify(*pressed, &Behaviour::onPointerUp, "onPointerUp");
        pressed_ = nullptr;
    }
    wasDown_ = down;
}

}  // namespace toy
