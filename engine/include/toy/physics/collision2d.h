// Collision2D: what a behaviour hears when a collider of its object starts or
// stops touching a solid collider. `collider` is the one touched (the other
// object's), `otherCollider` the receiver's own. Points and relative velocity
// are taken at the first touch; an exit carries neither.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/physics/contact_point2d.h"

namespace toy {

class Collider2D;

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other collider's body minus that of the receiver's own.
    Vec2 relativeVelocity{0, 0};
};

}  // namespace toy
