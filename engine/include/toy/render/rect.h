// Rect: an axis-aligned rectangle of floats (x, y at its low corner, then width and
// height), used for viewports (fractions of the screen), screen and world areas.
#pragma once

#include <algorithm>

#include "toy/core/math.h"

namespace toy {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool overlaps(const Rect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    Rect intersection(const Rect& o) const {
        const Vec2 low = glm::max(min(), o.min()), high = glm::max(glm::min(max(), o.max()), low);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static Rect fromMinMax(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }
    bool operator==(const Rect&) const = default;

    template <class D>
    void describe(D& d) {
        d.field("x", x).field("y", y).field("width", width).field("height", height);
    }
};

}  // namespace toy
