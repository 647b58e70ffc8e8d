/*
 * Loads a physics scene from the tests' own content folder and checks that bodies and colliders
 * take their values from it. Plain fields are read back through getters, while sizes, offsets and
 * outlines are probed with point and ray queries just inside and just outside a shape. A second
 * test clones a loaded object and checks that the copy has a body and shape separate from the
 * source's.
 */
#include <gtest/gtest.h>

#include "toy/physics/box_collider2d.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/physics/edge_collider2d.h"
#include "toy/physics/physics2d.h"
#include "toy/physics/polygon_collider2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

const auto kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/physics/content";

class PhysicsContentTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test body be skipped, so the tests may rely on the
    // scene's objects being present.
    void SetUp() override { ASSERT_TRUE(h.loadScene("Physics")); }
    Physics2D& physics() { return h.world().system<Physics2D>(); }
    std::string at(Vec2 p) {
        RaycastHit2D hit = physics().overlapPoint(p);
        return hit ? hit.collider->name() : "-";
    }
    testing::Harness h{{.contentRoot = kContent}};
};

TEST_F(PhysicsContentTest, ComponentsAndValuesComeFromContent) {
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
    World& w = h.world();
    auto* ball = w.findObject("Ball")->getComponent<Rigidbody2D>();
    EXPECT_EQ(ball->gravityScale(), 4);
    EXPECT_EQ(ball->mass(), 2);
    EXPECT_EQ(ball->drag(), 0.5f);
    EXPECT_TRUE(ball->freezeRotation());
    EXPECT_EQ(w.findObject("Ball")->getComponent<CircleCollider2D>()->attachedRigidbody(), ball);
    EXPECT_EQ(w.findObject("Bubble")->getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(w.findObject("Bubble")->getComponent<CircleCollider2D>()->isTrigger());
    EXPECT_EQ(w.findObject("Strand")->getComponent<EdgeCollider2D>()->pointCount(), 3);

    EXPECT_EQ(at({4.9f, -1.9f}), "Floor") << "size and offset";
    EXPECT_EQ(at({4.9f, -0.6f}), "-");
    EXPECT_EQ(at({3.4f, 4}), "Bubble");
    EXPECT_EQ(at({6.5f, 0.5f}), "Wedge");
    EXPECT_EQ(at({7.5f, 1.5f}), "-");
    // The ray runs from x = -1 to x = 2 at height 2.5, so the strand must cross that stretch to be
    // hit.
    EXPECT_EQ(physics().raycast({-1, 2.5f}, {1, 0}, 3).collider->name(), "Strand");
}

TEST_F(PhysicsContentTest, ClonesGetBodiesAndShapesOfTheirOwn) {
    World& w = h.world();
    SceneObject* copy = w.instantiate(*w.findObject("Bubble"), Vec3(-6, 0, 0), glm::identity<Quat>());
    // Object addresses are compared here, because names could not prove which of the two objects
    // was hit.
    EXPECT_EQ(&physics().overlapPoint({-6, 0}).collider->object(), copy);
    EXPECT_NE(&physics().overlapPoint({3, 4}).collider->object(), copy);
    auto* rb = copy->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(copy->getComponent<CircleCollider2D>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace toy::test
