// FixtureBuilder: turns a collider's shape, given in its object's space, into
// Box2D shapes in body space, then into new fixtures on a body or into the
// fixtures the collider already has. The placement maps object space to body
// space and carries scale and mirroring. Pieces without area or length (a zero
// scale, a collapsed outline) are left out without a word: pooled objects
// shrink to nothing on purpose.
#pragma once

#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "toy/core/math.h"

namespace toy {

class Collider2D;

class FixtureBuilder {
public:
    explicit FixtureBuilder(const glm::mat3& placement);

    void circle(Vec2 center, float radius);
    void polygon(const std::vector<Vec2>& outline);
    // Two-sided segments between consecutive points.
    void polyline(const std::vector<Vec2>& points);

    // One new fixture per shape, made from `def`.
    std::vector<b2Fixture*> create(b2Body& body, b2FixtureDef def) const;
    // Writes the shapes over those of `fixtures` when the two pair up one to one
    // by kind, and says whether they did; otherwise nothing is touched. The
    // fixtures' broad-phase boxes are left for the caller to refresh.
    bool reshape(const std::vector<b2Fixture*>& fixtures) const;

private:
    using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

    Vec2 toBody(Vec2 p) const;

    glm::mat3 placement_;
    std::vector<Shape> shapes_;
};

// The collider a fixture was built for.
inline Collider2D* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace toy
