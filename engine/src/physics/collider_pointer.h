// ColliderPointer: pointer notifications for colliders. Each frame it takes the
// collider under the primary pointer (a point query, so the raycast-ignoring
// layer is never pressed) and tells the live behaviours of that collider's
// object: onPointerDown when the pointer goes down on it, onPointerExit when the
// pointer leaves it (held or not), and onPointerUp, to the collider pressed,
// when the pointer is released wherever it is then.
#pragma once

#include <functional>

#include "toy/core/math.h"
#include "toy/scene/ref.h"

namespace toy {

class Behaviour;
class Collider2D;
class Physics2D;
class World;

class ColliderPointer {
public:
    void setScreenToWorld(std::function<Vec2(Vec2)> screenToWorld) {
        screenToWorld_ = std::move(screenToWorld);
    }
    void update(World& world, const Physics2D& physics);

private:
    static void notify(Collider2D& collider, void (Behaviour::*hook)(), const char* what);

    std::function<Vec2(Vec2)> screenToWorld_;
    Ref<Collider2D> over_;
    Ref<Collider2D> pressed_;
    bool wasDown_ = false;
};

}  // namespace toy
