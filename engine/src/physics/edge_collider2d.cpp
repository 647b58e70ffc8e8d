/*
 * An open chain of line segments as a collider shape. The points are kept in object space, and
 * each accepted change asks the base class to renew the shape.
 */
#include "toy/physics/edge_collider2d.h"

#include "physics/fixture_builder.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

namespace toy {

TOY_REGISTER(EdgeCollider2D);

void EdgeCollider2D::describe(Describe& d) {
    Collider2D::describe(d);
    d.field("points", points_);
}

bool EdgeCollider2D::setPoints(const std::vector<Vec2>& points) {
    if (points.size() < 2) {
        log::warning("edge collider on '", name(), "' needs at least two points, got ", points.size());
        return false;
    }
    // Setting equal points succeeds without the cost of a shape change.
    if (points == points_) return true;
    points_ = points;
    shapeChanged();
    return true;
}

void EdgeCollider2D::addShapes(FixtureBuilder& out) const {
    if (points_.size() < 2) {
        log::warning("edge collider on '", name(), "' has fewer than two points: no shape");
        return;
    }
    // The offset goes into a copy, so points_ keeps the values that were set.
    std::vector<Vec2> placed = points_;
    for (Vec2& p : placed) p += offset();
    out.polyline(placed);
}

}  // namespace toy
