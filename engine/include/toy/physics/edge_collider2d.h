// EdgeCollider2D: an open line through `points` (object space, offset added),
// solid from both sides and without area, so point queries never find it.
// Code may set the points every frame (hair strands do): unchanged points cost
// nothing, and moved ones reshape the collider in place, its touches unbroken,
// unless they weld into a different number of segments.
#pragma once

#include <vector>

#include "toy/physics/collider2d.h"

namespace toy {

class EdgeCollider2D final : public Collider2D {
    TOY_TYPE(EdgeCollider2D)

public:
    void describe(Describe& d) override;
    const std::vector<Vec2>& points() const { return points_; }
    // At least two points; fewer is one warning and the points stay as they were.
    bool setPoints(const std::vector<Vec2>& points);
    int pointCount() const { return int(points_.size()); }

protected:
    void addShapes(FixtureBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace toy
