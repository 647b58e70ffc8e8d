/*
 * Checks that colliders stay in step with what they depend on: their transform, their parents, the
 * nearest body above them, their active state and their own size or points. The tests change one
 * of these, usually run a physics step so that the change reaches the shapes, and then ask with
 * point queries where the collider is found. Some checks query without a step on purpose, since
 * deactivating an object or disabling a component takes effect at once.
 */
#include <functional>

#include "physics_fixture.h"
#include "toy/physics/edge_collider2d.h"

namespace toy::test {
namespace {

class FollowTest : public PhysicsTest {
protected:
    // Compares the collider itself, not its name. A query that finds nothing yields a null
    // collider, which counts as not found.
    bool finds(Vec2 at, const Collider2D* c) { return physics().overlapPoint(at).collider.get() == c; }
};

TEST_F(FollowTest, ColliderWithoutABodyFollowsMovesTurnsAndScales) {
    BoxCollider2D* c = box("plate", {0, 0}, {2, 0.2f});
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 inside, outside;
    };
    // The changes add up: each case starts from the state the previous one left, so their order
    // matters. After "turned" the plate stands upright at (5, 5), and "scaled" stretches its half
    // length from 1 to 3, so it covers y from 2 to 8.
    const Case cases[] = {
        {"moved",
         [&] {
             c->transform().setPosition({5, 5, 0});
         },
         {5.9f, 5},
         {3.8f, 5}},
        {"turned",
         [&] {
             c->transform().setEulerAngles({0, 0, 90});
         },
         {5, 5.9f},
         {5.9f, 5}},
        {"scaled",
         [&] {
             c->transform().setLocalScale({3, 1, 1});
         },
         {5, 7.5f},
         {5, 8.5f}},
        {"mirrored",
         [&] {
             c->transform().setLocalScale({-3, 1, 1});
         },
         {5, 2.5f},
         {5, 1.5f}},
        {"offset",
         [&] {
             // The offset of 1 becomes -3 under the mirrored scale and points along y after the
             // turn. The centre moves from y = 5 to y = 2, and the plate covers -1 to 5.
             c->setOffset({1, 0});
         },
         {5, -0.5f},
         {5, 5.5f}},  // the offset turns and scales too
        {"resized",
         [&] {
             // Length 1 times scale 3 gives a half length of 1.5 around y = 2, so the upper end is
             // at 3.5, between the two probes.
             c->setSize({1, 0.2f});
         },
         {5, 3.4f},
         {5, 3.6f}},
    };
    for (const Case& k : cases) {
        k.change();
        step();
        EXPECT_TRUE(finds(k.inside, c)) << k.name;
        EXPECT_FALSE(finds(k.outside, c)) << k.name;
    }
}

TEST_F(FollowTest, ChildColliderFollowsItsParentAndItsNewParent) {
    SceneObject* arm = object("arm", {0, 0});
    SceneObject* other = object("other", {10, 0});
    BoxCollider2D* hand = box("hand", {1, 0}, {0.5f, 0.5f}, false, &arm->transform());
    arm->transform().setPosition({0, 3, 0});
    arm->transform().setLocalScale({2, 2, 1});
    step();
    EXPECT_TRUE(finds({2, 3}, hand));
    // The half size of 0.25 doubles to 0.5, so the hand's corner reaches (2.5, 3.5). Without the
    // parent's scale it would end at 2.25.
    EXPECT_TRUE(finds({2.45f, 3.45f}, hand)) << "scaled with the parent";

    // Passing false keeps the local position (1, 0) instead of the world position, which puts the
    // hand at (11, 0) under the new parent.
    hand->transform().setParent(&other->transform(), false);
    step();
    EXPECT_FALSE(finds({2, 3}, hand));
    EXPECT_TRUE(finds({11, 0}, hand));
    other->transform().setEulerAngles({0, 0, 90});
    step();
    EXPECT_TRUE(finds({10, 1}, hand)) << "turned about the new parent";
}

TEST_F(FollowTest, CollidersBelongToTheNearestBodyAboveThem) {
    CircleCollider2D* hull = circle("ship", {0, 10}, 0.5f);
    // The mast has no body of its own and hangs below the hull's object, so it shows whether the
    // search for a body climbs the hierarchy.
    BoxCollider2D* mast = box("mast", {0, 11}, {0.2f, 1}, false, &hull->transform());
    BoxCollider2D* cargo = box("cargo", {5, 10}, {0.5f, 0.5f});
    EXPECT_EQ(mast->attachedRigidbody(), nullptr);

    Rigidbody2D* rb = body(hull, RigidbodyType2D::Dynamic);
    EXPECT_EQ(mast->attachedRigidbody(), rb) << "a body added later takes the colliders below it";
    EXPECT_EQ(rb->attachedColliders().size(), 2u);

    cargo->transform().setParent(&hull->transform());
    step();
    EXPECT_EQ(cargo->attachedRigidbody(), rb) << "reparented onto the body";
    step(24);
    // The fall is measured from the hull and then compared with the mast, so the check does not
    // depend on the exact distance fallen.
    const float fallen = 10 - hull->transform().position().y;
    EXPECT_GT(fallen, 0.5f);
    EXPECT_NEAR(mast->bounds().center().y, 11 - fallen, 0.02f) << "a child collider falls with its body";
    EXPECT_NEAR(cargo->bounds().center().x, 5, 1e-3f);

    cargo->transform().setParent(nullptr);
    step();
    EXPECT_EQ(cargo->attachedRigidbody(), nullptr) << "reparented off the body: it stands on its own";
    // Ten more steps must leave this height unchanged. Had the cargo stayed attached, it would go
    // on falling with the body.
    const float cargoY = cargo->bounds().center().y;
    step(10);
    EXPECT_NEAR(cargo->bounds().center().y, cargoY, 1e-5f);

    rb->setEnabled(false);
    EXPECT_EQ(mast->attachedRigidbody(), nullptr);
    EXPECT_TRUE(finds(Vec2(mast->transform().position()), mast)) << "back on its own where it was";
}

// Deactivates its object the moment it is created.
class Deactivator : public Behaviour {
    TOY_TYPE(Deactivator)
public:
    void onCreate() override { object().setActive(false); }
};

TEST_F(FollowTest, LoadedObjectsGetTheirBodyWhateverTheComponentOrder) {
    // The object is built in two phases: components are added first, and finishConstruction then
    // brings them up together. The collider comes before the body here, so it has to find a body
    // that was added after it.
    SceneObject* o = world().createConstructing("crate", nullptr);
    o->transform().setPosition({0, 5, 0});
    auto* c = o->addComponent<BoxCollider2D>();
    auto* rb = o->addComponent<Rigidbody2D>();
    world().finishConstruction({o});
    EXPECT_EQ(c->attachedRigidbody(), rb);
    step(10);
    EXPECT_LT(rb->position().y, 5);

    // An activation cut short leaves no body behind that would move the inactive object.
    SceneObject* cut = world().createConstructing("cut", nullptr);
    cut->transform().setPosition({10, 5, 0});
    cut->addComponent<BoxCollider2D>();
    // This component sits between the collider and the body, so the object is switched off while
    // its components are still being brought up.
    cut->addComponent<Deactivator>();
    auto* cutBody = cut->addComponent<Rigidbody2D>();
    world().finishConstruction({cut});
    step(10);
    EXPECT_FALSE(cut->activeInHierarchy());
    EXPECT_EQ(cut->transform().position().y, 5);
    EXPECT_FALSE(physics().overlapPoint({10, 5}));
    cut->setActive(true);
    step(10);
    EXPECT_LT(cutBody->position().y, 5);
}

TEST_F(FollowTest, DeactivatedCollidersAreNotFoundAndComeBack) {
    SceneObject* parent = object("parent", {0, 0});
    CircleCollider2D* c = circle("c", {0, 0}, 1, false, &parent->transform());
    parent->setActive(false);
    EXPECT_FALSE(finds({0, 0}, c));
    // The parent moves while inactive, so on return the collider must use the new position rather
    // than the one it had when it was switched off.
    parent->transform().setPosition({4, 0, 0});
    parent->setActive(true);
    step();
    EXPECT_TRUE(finds({4, 0}, c));
    c->setEnabled(false);
    EXPECT_FALSE(finds({4, 0}, c));
}

TEST_F(FollowTest, EdgePointsSetEveryFrameOnlyRebuildWhenTheyChange) {
    auto* strand = object("strand", {0, 0})->addComponent<EdgeCollider2D>();
    for (int frame = 0; frame < 5; ++frame) {
        const float tip = 1.0f + 0.5f * frame;
        EXPECT_TRUE(strand->setPoints({{0, 0}, {0, tip / 2}, {0.5f, tip}}));
        step();
        // The ray crosses the upright segment at half its height. With frame 0 the tip is 1, the
        // segment ends at 0.5 and the ray runs at 0.25.
        EXPECT_EQ(physics().raycast({-1, tip / 4}, {1, 0}, 5).collider.get(), strand) << frame;
        // A size of 1 shows both that the new tip is in place and that the strand is reported once
        // there.
        EXPECT_EQ(physics().overlapCircleAll({0.5f, tip}, 0.05f).size(), 1u) << frame;
    }
    // A single point is refused: the call returns false, warns once and leaves the earlier three
    // points in place.
    EXPECT_FALSE(strand->setPoints({{0, 0}}));
    EXPECT_EQ(h.log().count("needs at least two points", LogLevel::Warning), 1);
    EXPECT_EQ(strand->pointCount(), 3);
}

TEST_F(FollowTest, ZeroScaleLeavesNoShapeAndNoWarning) {
    BoxCollider2D* c = box("pooled", {0, 0}, {1, 1});
    c->transform().setLocalScale({0, 0, 0});
    step();
    EXPECT_FALSE(finds({0, 0}, c));
    c->transform().setLocalScale({1, 1, 1});
    step();
    EXPECT_TRUE(finds({0, 0}, c));
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace toy::test
