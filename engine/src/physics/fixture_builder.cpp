/*
 * Collects Box2D shapes in body space and hands them to a body. The circle, polygon and polyline
 * calls each place their input and append what is large enough to keep. The gathered list is then
 * either made into new fixtures or copied over existing ones, in the order it was added.
 */
#include "physics/fixture_builder.h"

#include <algorithm>
#include <type_traits>

#include "physics/polygon_geometry.h"

namespace toy {

FixtureBuilder::FixtureBuilder(const glm::mat3& placement) : placement_(placement) {}

// The third component of 1 lets the matrix's translation take part.
Vec2 FixtureBuilder::toBody(Vec2 p) const { return Vec2(placement_ * Vec3(p, 1.0f)); }

void FixtureBuilder::circle(Vec2 center, float radius) {
    // Box2D has no ellipse, so the larger axis scale wins: radius 0.5 under scale (2, 3) becomes
    // 1.5.
    const float scale = std::max(glm::length(Vec2(placement_[0])), glm::length(Vec2(placement_[1])));
    b2CircleShape shape;
    shape.m_radius = radius * scale;
    // Written as a negated comparison so that a NaN radius is dropped too.
    if (!(shape.m_radius > b2_linearSlop * 0.5f)) return;
    const Vec2 c = toBody(center);
    shape.m_p.Set(c.x, c.y);
    shapes_.emplace_back(shape);
}

void FixtureBuilder::polygon(const std::vector<Vec2>& outline) {
    std::vector<Vec2> placed;
    placed.reserve(outline.size());
    for (Vec2 p : outline) placed.push_back(toBody(p));
    for (const auto& piece : polygon::convexPieces(std::move(placed), b2_maxPolygonVertices, b2_linearSlop)) {
        // The array relies on convexPieces() keeping each piece within the vertex limit passed to
        // it.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) vertices[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(vertices, int32(piece.size()));
        shapes_.emplace_back(shape);
    }
}

void FixtureBuilder::polyline(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    Vec2 from = toBody(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 to = toBody(points[i]);
        // `from` stays put on a skip, so short steps add up: with a slop of 0.005, points at 0,
        // 0.003 and 0.006 give one segment from 0 to 0.006.
        if (glm::distance(from, to) <= b2_linearSlop) continue;  // welded into the next segment
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
        shapes_.emplace_back(shape);
        from = to;
    }
}

std::vector<b2Fixture*> FixtureBuilder::create(b2Body& body, b2FixtureDef def) const {
    std::vector<b2Fixture*> fixtures;
    fixtures.reserve(shapes_.size());
    for (const Shape& shape : shapes_) {
        // CreateFixture clones the shape, so pointing into shapes_ is enough.
        def.shape = std::visit([](const b2Shape& s) { return &s; }, shape);
        fixtures.push_back(body.CreateFixture(&def));
    }
    return fixtures;
}

bool FixtureBuilder::reshape(const std::vector<b2Fixture*>& fixtures) const {
    // All checks come before the first write, so a refusal leaves the fixtures whole.
    if (fixtures.size() != shapes_.size()) return false;
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (fixtures[i]->GetType() != std::visit([](const b2Shape& s) { return s.m_type; }, shapes_[i]))
            return false;
    // Whole shapes are copied, so an edge's ghost vertices and one-sided flag come along.
    for (size_t i = 0; i < shapes_.size(); ++i)
        std::visit(
            [&](const auto& shape) {
                *static_cast<std::decay_t<decltype(shape)>*>(fixtures[i]->GetShape()) = shape;
            },
            shapes_[i]);
    return true;
}

}  // namespace toy
