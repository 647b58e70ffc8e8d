/*
 * A rectangular collider that supplies its four corners as one polygon; a new size goes through
 * shapeChanged() so that live fixtures follow.
 */
#include "toy/physics/box_collider2d.h"

#include "physics/fixture_builder.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

namespace toy {

TOY_REGISTER(BoxCollider2D);

void BoxCollider2D::describe(Describe& d) {
    Collider2D::describe(d);
    d.field("size", size_);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::addShapes(FixtureBuilder& out) const {
    // Taking the absolute value keeps the corner order the same for negative sizes: (-2, 4) gives
    // half extents 1 and 2.
    const Vec2 h = glm::abs(size_) * 0.5f, o = offset();
    out.polygon({o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)});
}

}  // namespace toy
