/*
 * Puts one collider of each kind in a fixed layout and checks what point, ray, circle and box
 * queries report. The cases are tables of a query and the expected names, with probes placed close
 * to the edges of shapes so that a wrong size, angle or outline changes the answer. Other tests
 * cover the order of results, the ignored layer and rejected query shapes. The layout is stepped
 * once in SetUp, and the queries then run against it without advancing time.
 */
#include <optional>

#include "physics_fixture.h"
#include "toy/physics/edge_collider2d.h"
#include "toy/physics/polygon_collider2d.h"

namespace toy::test {
namespace {

// A small world of one collider of each kind, with a rotated box, a concave
// polygon, a trigger and a box on the raycast-ignoring layer.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        box("box", {0, 0}, {2, 1});
        box("turned", {5, 0}, {2, 0.5f})->transform().setEulerAngles({0, 0, 45});
        circle("ball", {0, 5}, 1);
        auto* ell = object("ell", {5, 5})->addComponent<PolygonCollider2D>();
        // An L shape covering (5, 5) to (7, 7) with its upper right quarter missing. The notch
        // tells the true outline from its convex hull or bounding box.
        ell->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        box("hidden", {-5, 0}, {1, 1})->object().setLayer(Physics2D::kIgnoreRaycastLayer);
        circle("area", {-5, 5}, 1, true);
        object("line", {0, -5})->addComponent<EdgeCollider2D>()->setPoints({{-2, 0}, {2, 0}});
        step();
    }
    static std::string nameOf(const RaycastHit2D& hit) { return hit ? hit.collider->name() : "-"; }
    static std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits) out.push_back(nameOf(hit));
        return out;
    }
};

TEST_F(QueryTest, PointQueries) {
    struct Case {
        Vec2 at;
        const char* want;
    };
    // The rotated box has a half thickness of 0.25. Point (5.9, 0) is 0.9 / sqrt(2), about 0.64,
    // from its long axis and misses, while (5.6, 0.6) lies on the axis and hits. The edge at (0,
    // -5) has no area, so a point on it finds nothing.
    const Case cases[] = {
        {{0, 0}, "box"},     {{0.9f, 0.4f}, "box"}, {{1.1f, 0}, "-"},      {{5.6f, 0.6f}, "turned"},
        {{5.9f, 0}, "-"},    {{5.5f, 5.5f}, "ell"}, {{5.5f, 6.5f}, "ell"}, {{6.5f, 5.5f}, "ell"},
        {{6.5f, 6.5f}, "-"}, {{0, 5.9f}, "ball"},   {{0.8f, 5.8f}, "-"},   {{-5, 0}, "-"},
        {{-5, 5}, "area"},   {{0, -5}, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(physics().overlapPoint(c.at)), c.want) << c.at.x << "," << c.at.y;
        // A ray without direction acts as a point query, so both must agree for each case.
        EXPECT_EQ(nameOf(physics().raycast(c.at, {0, 0})), c.want)
            << "zero direction at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(QueryTest, RayCasts) {
    struct Case {
        Vec2 origin, direction;
        float distance;
        const char* want;
        float wantDistance;
    };
    // Distances are in world units whatever the length of the direction: {0, 3} from y = -6 still
    // meets the line at distance 1. For "turned", the side lies 0.25 / cos 45, or 0.25 * sqrt(2),
    // below the centre, which shortens the 3 units to about 2.65.
    const Case cases[] = {
        {{0, -2}, {0, 1}, 10, "box", 1.5f},
        {{0, -2}, {0, 1}, 1, "-", 0},
        {{0, -2}, {0, 1}, Physics2D::kInfinity, "box", 1.5f},
        {{0, -6}, {0, 3}, 10, "line", 1},  // direction need not be a unit vector
        {{-8, 0}, {1, 0}, 20, "box", 7},   // through the ignored box
        {{0, 0}, {1, 0}, 10, "box", 0},    // starts inside
        {{5, -3}, {0, 1}, 10, "turned", 3 - 0.25f * std::sqrt(2.0f)},
        {{-5, 2}, {0, 1}, 10, "area", 2},  // triggers are found
        {{3, -3}, {0, 1}, 20, "-", 0},
    };
    for (const auto& c : cases) {
        RaycastHit2D hit = physics().raycast(c.origin, c.direction, c.distance);
        EXPECT_EQ(nameOf(hit), c.want) << c.origin.x << "," << c.origin.y;
        if (hit) {
            EXPECT_NEAR(hit.distance, c.wantDistance, 1e-3f) << c.origin.x << "," << c.origin.y;
        }
    }
    RaycastHit2D up = physics().raycast({0, -2}, {0, 1});
    EXPECT_NEAR(up.point.y, -0.5f, 1e-4f);
    // The normal points out of the surface hit, against the upward ray.
    EXPECT_NEAR(up.normal.y, -1.0f, 1e-4f);
}

TEST_F(QueryTest, CircleOverlaps) {
    struct Case {
        Vec2 center;
        float radius;
        std::vector<std::string> want;  // nearest first
    };
    // From (0, 2.5) the ball begins 1.5 away and the box 2.0 away, so radius 1.6 finds one and 2.1
    // finds both. A radius of 0 is accepted and acts as a point.
    const Case cases[] = {
        {{0, 2.5f}, 1.6f, {"ball"}},
        {{0, 2.5f}, 2.1f, {"ball", "box"}},
        {{-5, 0}, 0.5f, {}},
        {{0, -5}, 0.1f, {"line"}},
        {{5, 0}, 0.1f, {"turned"}},
        {{5.9f, 0}, 0.2f, {}},  // inside the rotated box's bounding box, outside the box
        {{6.5f, 6.5f}, 0.2f, {}},
        {{6.5f, 6.5f}, 0.8f, {"ell"}},
        {{-5, 5}, 0, {"area"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(physics().overlapCircleAll(c.center, c.radius)), c.want)
            << c.center.x << "," << c.center.y;

    const auto hits = physics().overlapCircleAll({0, 2.5f}, 2.1f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[1].point.y, 0.5f, 0.02f);
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);
    // A centre inside the shape has no nearest surface direction, so the normal is zero.
    EXPECT_EQ(physics().overlapCircleAll({0, 0}, 0.2f)[0].normal, Vec2(0, 0)) << "inside: no normal";
}

TEST_F(QueryTest, BoxOverlaps) {
    struct Case {
        Vec2 center, size;
        float angle;
        std::vector<std::string> want;
    };
    // The angle is in degrees and turns the query box about its centre. At 90 the thin box covers
    // x from 0.5 to 4.5, reaching "box" but stopping just short of "turned". In the last hit, the
    // long side of 1.4 lies across the rotated box: 0.7 + 0.25 exceeds the 0.64 between centre and
    // axis.
    const Case cases[] = {
        {{0, 2.5f}, {1, 3.2f}, 0, {"ball"}},
        {{0, 2.5f}, {1, 4.2f}, 0, {"ball", "box"}},
        {{2.5f, 0}, {0.2f, 4}, 0, {}},
        {{2.5f, 0}, {0.2f, 4}, 90, {"box"}},
        {{5, 0}, {0.1f, 0.1f}, 45, {"turned"}},
        {{5.9f, 0}, {0.3f, 0.3f}, 0, {}},
        {{5.9f, 0}, {0.3f, 0.3f}, 45, {}},
        {{5.9f, 0}, {0.3f, 1.4f}, 45, {"turned"}},
        {{-5, 0}, {2, 2}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(physics().overlapBoxAll(c.center, c.size, c.angle)), c.want)
            << c.center.x << "," << c.center.y << " at " << c.angle;
}

TEST_F(QueryTest, LayerIsReadAtQueryTime) {
    SceneObject& boxObject = physics().overlapPoint({0, 0}).collider->object();
    // No step follows the layer change, so the queries below must read the layer from the object
    // itself.
    boxObject.setLayer(Physics2D::kIgnoreRaycastLayer);
    EXPECT_FALSE(physics().overlapPoint({0, 0}));
    EXPECT_EQ(nameOf(physics().raycast({0, -2}, {0, 1}, 10)), "ball") << "through the box";
    EXPECT_TRUE(physics().overlapCircleAll({0, 0}, 0.1f).empty());
    boxObject.setLayer(1);
    EXPECT_EQ(nameOf(physics().overlapPoint({0, 0})), "box");
}

TEST_F(QueryTest, OverlappingCollidersPickNearestTheCameraThenNewest) {
    // The helper places objects at z = 0, so the depth is set afterwards. The smaller z wins:
    // "front" at -1 beats "middle", although "middle" is newer.
    box("back", {20, 0}, {1, 1})->transform().setPosition({20, 0, 1});
    box("front", {20, 0}, {1, 1})->transform().setPosition({20, 0, -1});
    box("middle", {20, 0}, {1, 1});
    step();
    EXPECT_EQ(nameOf(physics().overlapPoint({20, 0})), "front");
    // Same depth as "front", so age decides and the newer collider is returned.
    box("later", {20, 0}, {1, 1})->transform().setPosition({20, 0, -1});
    step();
    EXPECT_EQ(nameOf(physics().overlapPoint({20, 0})), "later");
}

TEST_F(QueryTest, BadQueryShapesAreOneWarning) {
    EXPECT_TRUE(physics().overlapCircleAll({0, 0}, -1).empty());
    // One side of zero is enough for a box to be refused. Both bad queries return an empty result.
    EXPECT_TRUE(physics().overlapBoxAll({0, 0}, {0, 1}, 0).empty());
    EXPECT_EQ(h.log().count("overlapCircleAll", LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("overlapBoxAll", LogLevel::Warning), 1);
}

}  // namespace
}  // namespace toy::test
