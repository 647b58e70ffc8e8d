// ContactPoint2D: one point where two solid colliders touch, in world units.
// The normal is a unit vector pointing from the other collider towards the
// receiver's own, so a ball landing on a floor sees (0, 1).
#pragma once

#include "toy/core/math.h"

namespace toy {

struct ContactPoint2D {
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
};

}  // namespace toy
