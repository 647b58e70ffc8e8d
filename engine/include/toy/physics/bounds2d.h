// Bounds2D: an axis-aligned rectangle in world units, such as the area a
// collider covers. An empty collider has a zero-size box at its position.
#pragma once

#include "toy/core/math.h"

namespace toy {

struct Bounds2D {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace toy
