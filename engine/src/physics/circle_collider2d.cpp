/*
 * A round collider that supplies one circle at its offset; a changed radius goes through
 * shapeChanged().
 */
#include "toy/physics/circle_collider2d.h"

#include <cmath>

#include "physics/fixture_builder.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

namespace toy {

TOY_REGISTER(CircleCollider2D);

void CircleCollider2D::describe(Describe& d) {
    Collider2D::describe(d);
    d.field("radius", radius_);
}

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

// The field keeps its sign, but the shape uses the magnitude: -2 makes a circle of radius 2.
void CircleCollider2D::addShapes(FixtureBuilder& out) const { out.circle(offset(), std::abs(radius_)); }

}  // namespace toy
