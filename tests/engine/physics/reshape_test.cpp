#include <cmath>
#include <optional>

#include "physics_fixture.h"
#include "toy/physics/edge_collider2d.h"
#include "toy/physics/polygon_collider2d.h"

namespace toy::test {
namespace {

class ReshapeTest : public PhysicsTest {
protected:
    std::string nameAt(Vec2 at) {
        const auto hits = physics().overlapCircleAll(at, 0.01f);
        return hits.empty() ? "-" : hits.front().collider->name();
    }
};

// Each change but one jumps well past the slack Box2D leaves around a shape's
// old place, so a stale broad-phase box would hide the shape from queries. The
// first two keep the pieces' count (reshaped in place), the others do not.
TEST_F(ReshapeTest, ChangedPointsAreFoundWhereTheyAreDrawnAtOnce) {
    auto* strand = object("strand", {0, 0})->addComponent<EdgeCollider2D>();
    SceneObject* carrier = object("carrier", {0, -10});
    body(carrier->addComponent<CircleCollider2D>(), RigidbodyType2D::Kinematic)->setGravityScale(0);
    auto* held = object("held", {1, -10}, &carrier->transform())->addComponent<EdgeCollider2D>();
    auto* blob = object("blob", {0, 10})->addComponent<PolygonCollider2D>();
    step();

    struct Change {
        const char* name;
        std::vector<Vec2> line;     // strand and held take these points
        Vec2 lineHit;               // where a ray along +x first meets them, in strand space
        std::vector<Vec2> outline;  // blob's points
        Vec2 inside;                // in blob space, and outside the next outline
    };
    const Change changes[] = {
        {"moved far", {{2, 0}, {2, 2}, {2.5f, 3}}, {2, 1}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}, {2.02f, 0.5f}},
        {"moved a little",
         {{2.05f, 0}, {2.05f, 2}, {2.5f, 3}},
         {2.05f, 1},
         {{2.05f, 0}, {3.05f, 0}, {3.05f, 1}, {2.05f, 1}},
         {3.03f, 0.5f}},
        {"a point more",
         {{4, 0}, {4, 1}, {4, 2}, {4.5f, 3}},
         {4, 1},
         {{4, 0}, {5, 0}, {5, 1}, {4.5f, 1.5f}, {4, 1}},
         {4.5f, 1.2f}},
        {"two points welded into one; a concave outline",
         {{6, 0}, {6, 1}, {6, 1.0001f}, {6.5f, 3}},
         {6, 0.5f},
         {{6, 0}, {8, 0}, {8, 2}, {7, 1}, {6, 2}},
         {6.2f, 1.5f}},
        {"as many points again, none welded; convex again",
         {{8, 0}, {8, 1}, {8, 2}, {8.5f, 3}},
         {8, 1},
         {{8, 0}, {9, 0}, {9, 1}, {8.5f, 1.5f}, {8, 1}},
         {8.5f, 1.2f}},
    };
    std::optional<Change> before;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(strand->setPoints(c.line));
        ASSERT_TRUE(held->setPoints(c.line));
        ASSERT_TRUE(blob->setPoints(c.outline));
        carrier->getComponent<Rigidbody2D>()->movePosition({0.5f, -10});
        for (const char* when : {"before the step", "after the step"}) {
            SCOPED_TRACE(when);
            const Vec2 heldAt = Vec2(held->transform().position()) + c.lineHit;
            const RaycastHit2D ray = physics().raycast(c.lineHit - Vec2(1.5f, 0), {1, 0}, 3);
            EXPECT_EQ(ray.collider.get(), strand);
            EXPECT_NEAR(ray.point.x, c.lineHit.x, 1e-4f);
            EXPECT_EQ(physics().raycast(heldAt - Vec2(1.5f, 0), {1, 0}, 3).collider.get(), held);
            EXPECT_EQ(physics().overlapPoint(c.inside + Vec2(0, 10)).collider.get(), blob);
            EXPECT_EQ(nameAt(c.lineHit), "strand");
            if (before) {
                EXPECT_EQ(nameAt(before->lineHit), "-");
                EXPECT_EQ(nameAt(before->inside + Vec2(0, 10)), "-");
            }
            step();
        }
        before = c;
    }
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
}

// A strand slides to and fro (farther each way than Box2D's slack around its
// boxes) while staying under a toucher, rests until the toucher sleeps, then
// leaves: the pair's reports must neither break nor outlast the strand.
TEST_F(ReshapeTest, WhatTouchesAMovingStrandHearsNoExitAndEnterFlicker) {
    struct Toucher {
        const char* name;
        std::optional<RigidbodyType2D> body;
        bool trigger;
        bool gravity;
    };
    const Toucher touchers[] = {
        {"trigger without a body", std::nullopt, true, false},
        {"kinematic trigger", RigidbodyType2D::Kinematic, true, false},
        {"dynamic trigger, awake and then asleep", RigidbodyType2D::Dynamic, true, false},
        {"dynamic ball resting on the strand, awake and then asleep", RigidbodyType2D::Dynamic, false, true},
    };
    constexpr int kPoints = 12;
    constexpr int kSteps = 40;
    constexpr int kRest = 40;  // longer than a body takes to fall asleep
    auto strandPoints = [](float shift) {
        std::vector<Vec2> points;
        for (int i = 0; i < kPoints; ++i)
            points.push_back({shift - 1.0f + 2.0f * float(i) / (kPoints - 1), 0});
        return points;
    };
    for (const Toucher& t : touchers) {
        SCOPED_TRACE(t.name);
        auto* strand = object("strand", {0, 0})->addComponent<EdgeCollider2D>();
        strand->setPoints(strandPoints(0));
        CircleCollider2D* toucher = circle("toucher", {0, 0.25f}, 0.25f, t.trigger);
        if (t.body) body(toucher, *t.body)->setGravityScale(t.gravity ? 1.0f : 0.0f);
        ContactLog* heard = log(toucher);
        step(3);

        for (int k = 1; k <= kSteps; ++k) {
            strand->setPoints(strandPoints(0.6f * std::sin(0.3f * float(k))));
            step();
        }
        step(kRest);
        strand->setPoints(strandPoints(20));
        step();

        Lines want;
        if (t.trigger) {
            want.push_back("enter:strand");
            want.insert(want.end(), 2 + kSteps + kRest, "stay:strand");
            want.push_back("exit:strand");
        } else {
            want = {"hit:strand", "part:strand"};
        }
        EXPECT_EQ(heard->take(), want);
        if (!t.trigger) {
            EXPECT_TRUE(toucher->attachedRigidbody()->isAwake()) << "left hanging where the strand was";
        }
        world().destroy(&strand->object());
        world().destroy(&toucher->object());
        h.step();
    }
}

}  // namespace
}  // namespace toy::test
