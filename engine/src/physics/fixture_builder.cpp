#include "physics/fixture_builder.h"

#include <algorithm>

#include "physics/polygon_geometry.h"

namespace toy {

FixtureBuilder::FixtureBuilder(b2Body& body, const glm::mat3& placement, const b2FixtureDef& def)
    : body_(body), placement_(placement), def_(def) {}

Vec2 FixtureBuilder::toBody(Vec2 p) const { return Vec2(placement_ * Vec3(p, 1.0f)); }

void FixtureBuilder::add(const b2Shape& shape) {
    def_.shape = &shape;
    fixtures_.push_back(body_.CreateFixture(&def_));
}

void FixtureBuilder::circle(Vec2 center, float radius) {
    const float scale = std::max(glm::length(Vec2(placement_[0])), glm::length(Vec2(placement_[1])));
    b2CircleShape shape;
    shape.m_radius = radius * scale;
    if (!(shape.m_radius > b2_linearSlop * 0.5f)) return;
    const Vec2 c = toBody(center);
    shape.m_p.Set(c.x, c.y);
    add(shape);
}

void FixtureBuilder::polygon(const std::vector<Vec2>& outline) {
    std::vector<Vec2> placed;
    placed.reserve(outline.size());
    for (Vec2 p : outline) placed.push_back(toBody(p));
    for (const auto& piece : polygon::convexPieces(std::move(placed), b2_maxPolygonVertices, b2_linearSlop)) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) vertices[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(vertices, int32(piece.size()));
        add(shape);
    }
}

void FixtureBuilder::polyline(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    Vec2 from = toBody(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 to = toBody(points[i]);
        if (glm::distance(from, to) <= b2_linearSlop) continue;  // welded into the next segment
        b2EdgeShape shape;
        shape.SetTwoSided(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
        add(shape);
        from = to;
    }
}

}  // namespace toy
