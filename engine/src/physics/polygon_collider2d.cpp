/*
 * Keeps a polygon outline and hands it, shifted by the collider's offset, to the fixture builder,
 * with fewer than three points refused on the way in and again when shapes are made.
 */
#include "toy/physics/polygon_collider2d.h"

#include "physics/fixture_builder.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

namespace toy {

TOY_REGISTER(PolygonCollider2D);

void PolygonCollider2D::describe(Describe& d) {
    Collider2D::describe(d);
    d.field("points", points_);
}

bool PolygonCollider2D::setPoints(const std::vector<Vec2>& points) {
    if (points.size() < 3) {
        log::warning("polygon collider on '", name(), "' needs at least three points, got ", points.size());
        return false;
    }
    // An equal outline counts as success but skips shapeChanged(), so setting the same points
    // repeatedly announces nothing.
    if (points == points_) return true;
    points_ = points;
    shapeChanged();
    return true;
}

void PolygonCollider2D::addShapes(FixtureBuilder& out) const {
    if (points_.size() < 3) {
        log::warning("polygon collider on '", name(), "' has fewer than three points: no shape");
        return;
    }
    std::vector<Vec2> placed = points_;
    for (Vec2& p : placed) p += offset();
    out.polygon(placed);
}

}  // namespace toy
