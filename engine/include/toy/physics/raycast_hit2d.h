// RaycastHit2D: the result of a physics query. It is false when nothing was
// hit. `point` lies on the collider (the query point itself when the query
// started inside it) and `normal` points out of the collider towards the query;
// it is zero when the query started inside.
#pragma once

#include "toy/core/math.h"
#include "toy/physics/collider2d.h"
#include "toy/scene/ref.h"

namespace toy {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;

    explicit operator bool() const { return collider.valid(); }
};

}  // namespace toy
