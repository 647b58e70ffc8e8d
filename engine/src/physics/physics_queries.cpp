/*
 * Answers point, ray and shape queries by letting Box2D propose fixtures and mapping these back to
 * colliders. Each path filters through the same layer check, then reduces several fixtures to one
 * collider or one entry per collider. Point queries and ties in overlap queries share one
 * front-to-back order, and a ray begins with a point query at its origin.
 */
#include "physics/physics_queries.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <box2d/b2_distance.h>

#include "physics/fixture_builder.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/transform.h"

namespace toy {
namespace {

constexpr float kLongestRay = 1e5f;

Collider2D* queryable(const b2Fixture* fixture) {
    Collider2D* c = colliderOf(fixture);
    return c && c->layer() != Physics2D::kIgnoreRaycastLayer ? c : nullptr;
}

// Nearest the camera first, then the newest: what a tap on overlapping things picks.
bool inFront(const Collider2D& a, const Collider2D& b) {
    // At z 0 and z 5 the first is in front; at equal z, id 9 comes before id 4. Ids settle ties,
    // so sorting does not depend on the order Box2D reports fixtures in.
    const float za = a.transform().position().z, zb = b.transform().position().z;
    if (za != zb) return za < zb;
    return a.instanceId() > b.instanceId();
}

template <class F>
class AabbQuery final : public b2QueryCallback {
public:
    explicit AabbQuery(F visit) : visit_(std::move(visit)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        visit_(*fixture);
        // Returning true keeps the query going; false would end it at the first fixture.
        return true;
    }

private:
    F visit_;
};

template <class F>
void forEachFixture(const b2World& world, const b2AABB& box, F visit) {
    AabbQuery<F> query(std::move(visit));
    // The broad phase compares enlarged boxes, so visitors must still test the exact shape.
    world.QueryAABB(&query, box);
}

class FirstAlongRay final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = queryable(fixture);
        if (!c) return -1.0f;  // pass through it
        if (!hit || fraction < fraction_) {
            hit = c;
            point_ = {point.x, point.y};
            normal_ = {normal.x, normal.y};
            fraction_ = fraction;
        }
        // Clips the ray to this hit, so Box2D goes on looking only for nearer ones; reports do not
        // come in order of distance.
        return fraction;
    }

    Collider2D* hit = nullptr;
    Vec2 point_{0, 0}, normal_{0, 0};
    float fraction_ = 1.0f;
};

// The point of the fixture nearest to `center` and how far it is (0 inside).
std::pair<Vec2, float> nearestPoint(const b2Fixture& fixture, Vec2 center) {
    const b2Vec2 c(center.x, center.y);
    b2DistanceInput input;
    input.proxyA.Set(&c, 1, 0.0f);
    // Child 0 is the whole shape, as circles, polygons and single edges have just one child.
    input.proxyB.Set(fixture.GetShape(), 0);
    input.transformA.SetIdentity();
    input.transformB = fixture.GetBody()->GetTransform();
    // Measures from the rounded surface, so a circle's radius counts and not just its centre.
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 means there is none.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (output.distance <= 0.0f) return {center, 0.0f};
    return {{output.pointB.x, output.pointB.y}, output.distance};
}

}  // namespace

RaycastHit2D queryPoint(const b2World& world, Vec2 point) {
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    Collider2D* best = nullptr;
    forEachFixture(world, box, [&](const b2Fixture& f) {
        Collider2D* c = queryable(&f);
        // TestPoint is false for edge shapes, so an edge collider is not found by a point query.
        if (c && f.TestPoint(p) && (!best || inFront(*c, *best))) best = c;
    });
    RaycastHit2D hit;
    hit.collider = best;
    hit.point = point;
    return hit;
}

RaycastHit2D queryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance) {
    const float length = glm::length(direction);
    // A zero or NaN direction or distance leaves no ray, and the query falls back to the origin
    // alone.
    if (!(length > 0.0f) || !(distance > 0.0f)) return queryPoint(world, origin);
    // Box2D's ray cast does not report a circle or polygon that contains the start, so this case
    // is settled first.
    if (RaycastHit2D inside = queryPoint(world, origin)) return inside;
    // The cap keeps the end point finite when the distance is infinite.
    const float reach = std::min(distance, kLongestRay);
    // Direction (3, 4) has length 5, so a reach of 10 ends the ray at (6, 8) from the origin. A
    // hit at fraction 0.25 then has distance 2.5.
    const Vec2 end = origin + direction / length * reach;
    FirstAlongRay ray;
    world.RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    RaycastHit2D hit;
    if (!ray.hit) return hit;
    hit.collider = ray.hit;
    hit.point = ray.point_;
    hit.normal = ray.normal_;
    hit.distance = ray.fraction_ * reach;
    return hit;
}

std::vector<RaycastHit2D> queryOverlap(const b2World& world, const b2Shape& shape, Vec2 center) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    struct Found {
        Collider2D* collider;
        Vec2 point;
        float gap;
    };
    std::vector<Found> found;
    forEachFixture(world, box, [&](const b2Fixture& f) {
        Collider2D* c = queryable(&f);
        if (!c || !b2TestOverlap(&shape, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform())) return;
        auto [point, gap] = nearestPoint(f, center);
        // A collider made of several fixtures gives one hit, at its nearest: a gap of 0.4 is
        // replaced by a later 0.1.
        auto same = std::find_if(found.begin(), found.end(), [c](const Found& x) { return x.collider == c; });
        if (same == found.end())
            found.push_back({c, point, gap});
        else if (gap < same->gap)
            *same = {c, point, gap};
    });
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.gap != b.gap) return a.gap < b.gap;
        return inFront(*a.collider, *b.collider);
    });
    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (const Found& f : found) {
        RaycastHit2D hit;
        hit.collider = f.collider;
        hit.point = f.point;
        // With no gap the point equals the centre, and normalizing a zero vector would give NaN,
        // so the normal keeps its default.
        if (f.gap > 0.0f) hit.normal = glm::normalize(center - f.point);
        hits.push_back(hit);
    }
    return hits;
}

}  // namespace toy
