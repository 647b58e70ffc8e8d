// FixtureBuilder: turns a collider's shape, given in its object's space, into
// Box2D fixtures on a body. The placement maps object space to body space and
// carries scale and mirroring. Pieces without area or length (a zero scale, a
// collapsed outline) are left out without a word: pooled objects shrink to
// nothing on purpose.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "toy/core/math.h"

namespace toy {

class Collider2D;

class FixtureBuilder {
public:
    FixtureBuilder(b2Body& body, const glm::mat3& placement, const b2FixtureDef& def);

    void circle(Vec2 center, float radius);
    void polygon(const std::vector<Vec2>& outline);
    // Two-sided segments between consecutive points.
    void polyline(const std::vector<Vec2>& points);

    std::vector<b2Fixture*> take() { return std::move(fixtures_); }

private:
    Vec2 toBody(Vec2 p) const;
    void add(const b2Shape& shape);

    b2Body& body_;
    glm::mat3 placement_;
    b2FixtureDef def_;
    std::vector<b2Fixture*> fixtures_;
};

// The collider a fixture was built for.
inline Collider2D* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace toy
