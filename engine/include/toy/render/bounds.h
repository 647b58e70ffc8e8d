// Bounds: the axis-aligned box a renderer covers in the world, as a centre and a size
// (the z extent is 0 for flat renderers). Empty bounds have no size and a centre only.
#pragma once

#include "toy/core/math.h"
#include "toy/render/rect.h"

namespace toy {

struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    Rect rect() const { return Rect::fromMinMax(Vec2(min()), Vec2(max())); }
    // The smallest bounds holding both points.
    static Bounds fromMinMax(Vec3 low, Vec3 high) { return {(low + high) * 0.5f, high - low}; }
    void encapsulate(Vec3 point) { *this = fromMinMax(glm::min(min(), point), glm::max(max(), point)); }
};

}  // namespace toy
