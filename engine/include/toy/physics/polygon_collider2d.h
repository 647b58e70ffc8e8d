// PolygonCollider2D: a closed outline through `points` (object space, offset
// added), convex or not, in either winding. A self-crossing outline covers
// only what can be cut into triangles. New points that cut into as many pieces
// as before reshape the collider in place, its touches unbroken.
#pragma once

#include <vector>

#include "toy/physics/collider2d.h"

namespace toy {

class PolygonCollider2D final : public Collider2D {
    TOY_TYPE(PolygonCollider2D)

public:
    void describe(Describe& d) override;
    const std::vector<Vec2>& points() const { return points_; }
    // At least three points; fewer is one warning and the points stay as they were.
    bool setPoints(const std::vector<Vec2>& points);

protected:
    void addShapes(FixtureBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace toy
