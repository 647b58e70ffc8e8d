/*
 * Checks how a Rigidbody2D moves and how it reports contacts, by comparing simulated steps with
 * values worked out by hand. Changes made through the body, such as forces, velocities and
 * requested moves, are followed into the transform, and a change made to the transform is followed
 * back into the body. Contact logs show the order of hits and partings. Most expected numbers rest
 * on the fixed step, of which 50 make one second.
 */
#include <cmath>

#include "physics_fixture.h"

namespace toy::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityScaleFourAsThePhysicsSays) {
    Rigidbody2D* rb = body(circle("ball", {0, 100}, 0.25f), RigidbodyType2D::Dynamic);
    rb->setGravityScale(4);
    const float g = 4 * 9.81f, dt = World::fixedDeltaTime();
    // After n steps the speed is g * dt * n, and adding up those speeds times dt gives g * dt * dt
    // * n * (n + 1) / 2. With g = 39.24 and dt = 0.02, 50 steps make a fall of about 20.01.
    for (int n = 1; n <= 50; ++n) {
        step();
        // Box2D integrates velocity first, then position (semi-implicit Euler).
        const float y = 100 - g * dt * dt * n * (n + 1) / 2;
        ASSERT_NEAR(rb->transform().position().y, y, 1e-3f) << "step " << n;
        ASSERT_NEAR(rb->velocity().y, -g * dt * n, 1e-3f) << "step " << n;
    }
    const float t = 50 * dt;  // one second: within half a step of free fall, 0.5 g t^2
    // Exact free fall gives 19.62, about 0.39 less than the stepped result. The tolerance of about
    // 0.78 is a whole step's worth of travel at the final speed.
    EXPECT_NEAR(100 - rb->position().y, 0.5f * g * t * t, g * dt * t);
    EXPECT_NEAR(rb->transform().position().x, 0, 1e-6f);
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetInOneStepAndPushesWhatIsInTheWay) {
    BoxCollider2D* tool = box("tool", {0, 0}, {1, 1});
    Rigidbody2D* kinematic = body(tool, RigidbodyType2D::Kinematic);
    Rigidbody2D* crate = body(box("crate", {2, 0}, {1, 1}), RigidbodyType2D::Dynamic);
    crate->setGravityScale(0);
    ContactLog* crateLog = log(crate->getComponent<BoxCollider2D>());

    kinematic->movePosition({0.5f, 0.25f});
    EXPECT_EQ(kinematic->position(), Vec2(0, 0)) << "the move happens in the step";
    step();
    EXPECT_NEAR(kinematic->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(kinematic->position().y, 0.25f, 1e-5f);
    EXPECT_NEAR(tool->transform().position().x, 0.5f, 1e-5f);
    EXPECT_EQ(kinematic->velocity(), Vec2(0, 0)) << "the move's velocity lasts one step";
    step();
    EXPECT_NEAR(kinematic->position().x, 0.5f, 1e-5f) << "and then it stays";

    // The tool's right side starts this loop at x = 1 and ends at 2, while the crate's left side
    // starts at 1.5. Small moves of 0.1 let the contact push the crate along, to a centre near
    // 2.5.
    for (int k = 1; k <= 10; ++k) {
        kinematic->movePosition({0.5f + 0.1f * k, 0});
        step();
    }
    EXPECT_NEAR(kinematic->position().x, 1.5f, 1e-4f);
    EXPECT_GT(crate->position().x, 2.4f) << "contacts happen on the way: the crate was pushed";
    // A single line means that the contact held through the whole push instead of breaking and
    // starting again.
    EXPECT_EQ(crateLog->take(), Lines{"hit:tool"});
}

TEST_F(RigidbodyTest, MovePositionOfASleepingDynamicBodyDragsIt) {
    Rigidbody2D* rb = body(circle("item", {0, 0}, 0.5f), RigidbodyType2D::Dynamic);
    rb->sleep();
    rb->setGravityScale(0);
    rb->movePosition({1, 1.5f});
    // Setting the velocity after the request must not cancel the move. The body was also put to
    // sleep earlier, so the request has to work on a sleeping body.
    rb->setVelocity({0, 0});
    step();
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-4f);

    // Box2D moves a body at most 2 units per step: a longer move falls short, without a kick.
    rb->movePosition({1, 6.5f});
    step();
    // The request is 5 units long, so the body gets from 1.5 to 3.5 in this step and keeps no
    // speed from the shortfall.
    EXPECT_NEAR(rb->position().y, 3.5f, 1e-4f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0, 1e-3f);
}

TEST_F(RigidbodyTest, LandingReportsPointsNormalsAndRelativeVelocity) {
    BoxCollider2D* floor = box("floor", {0, 0}, {10, 1});
    CircleCollider2D* ball = circle("ball", {0, 1.5f}, 0.5f);
    Rigidbody2D* rb = body(ball, RigidbodyType2D::Dynamic);
    rb->setVelocity({0, -5});
    ContactLog* ballLog = log(ball);
    ContactLog* floorLog = log(floor);
    step(20);
    ASSERT_EQ(ballLog->take(), Lines{"hit:floor"});
    ASSERT_EQ(floorLog->take(), Lines{"hit:ball"});

    // In each report, collider is the other party and otherCollider is the listener's own. The
    // normal and relative velocity are seen from the listener, so the floor's report has the
    // opposite signs.
    const Collision2D& seenByBall = ballLog->hits[0];
    EXPECT_EQ(seenByBall.collider, floor);
    EXPECT_EQ(seenByBall.otherCollider, ball);
    ASSERT_EQ(seenByBall.contacts.size(), 1u);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-4f) << "from the floor towards the ball";
    EXPECT_GT(seenByBall.relativeVelocity.y, 4.9f) << "the floor comes up at the ball";
    const Collision2D& seenByFloor = floorLog->hits[0];
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1, 1e-4f);
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-5f);

    // The ball is placed well clear of the floor, but the parting is reported by the step that
    // follows.
    rb->setPosition({0, 5});
    step();
    EXPECT_EQ(ballLog->take(), Lines{"part:floor"});
    EXPECT_EQ(floorLog->take(), Lines{"part:ball"});
}

TEST_F(RigidbodyTest, DestroyingTheFloorUnderARestingBallPartsThemAndTheBallFalls) {
    BoxCollider2D* floor = box("floor", {0, 0}, {10, 1});
    CircleCollider2D* ball = circle("ball", {0, 1}, 0.5f);
    Rigidbody2D* rb = body(ball, RigidbodyType2D::Dynamic);
    ContactLog* ballLog = log(ball);
    // The ball starts in contact, with its bottom and the floor's top both at 0.5. Two seconds of
    // rest let it fall asleep, which the next part depends on.
    step(100);
    ASSERT_EQ(ballLog->take(), Lines{"hit:floor"});
    ASSERT_FALSE(rb->isAwake()) << "at rest";
    world().destroy(&floor->object());
    h.step();
    EXPECT_EQ(ballLog->take(), Lines{"part:floor"});
    step(10);
    // Removing the floor has to wake the ball. Ten steps of free fall from y = 1 drop it by about
    // 0.22, whereas a ball still asleep would stay at 1.
    EXPECT_LT(rb->position().y, 0.9f);
    EXPECT_TRUE(ballLog->take().empty());
}

TEST_F(RigidbodyTest, MassIsOneUnlessSetSoForcesDoNotDependOnSize) {
    for (float radius : {0.1f, 0.5f, 3.0f}) {
        Rigidbody2D* rb = body(circle("ball", {10 * radius, 0}, radius), RigidbodyType2D::Dynamic);
        rb->setGravityScale(0);
        rb->addForce({0, 100});
        step();
        // With mass 1, a force of 100 for one step of 0.02 adds a speed of 2, whatever the radius.
        EXPECT_NEAR(rb->velocity().y, 100 * World::fixedDeltaTime(), 1e-4f) << radius;
        rb->addForce({3, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, 3, 1e-4f) << "an impulse acts at once";
        rb->setMass(2);
        rb->addForce({0, 100});
        step();
        // The first push gave 2, and the same force on mass 2 adds 1, so the total is 3. The force
        // acts for one step and must be added again for the next.
        EXPECT_NEAR(rb->velocity().y, 3 * 100 * World::fixedDeltaTime() / 2, 1e-4f) << radius;
        world().destroy(&rb->object());
    }
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D* rb = body(circle("ball", {0, 0}, 0.5f), RigidbodyType2D::Dynamic);
    rb->setGravityScale(0);
    rb->sleep();
    rb->transform().setPosition({3, 4, 7});
    // Position and angle are written to the transform of a sleeping body, and the step must carry
    // both over to the body.
    rb->transform().setEulerAngles({0, 0, 30});
    step();
    EXPECT_NEAR(rb->position().x, 3, 1e-5f);
    EXPECT_NEAR(rb->position().y, 4, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(rb->transform().position().z, 7, 1e-6f) << "z is the object's own";
    EXPECT_EQ(physics().overlapPoint({3, 4}).collider.get(), rb->getComponent<Collider2D>());
}

TEST_F(RigidbodyTest, SpinWritesBackAndFreezeRotationStopsIt) {
    Rigidbody2D* rb = body(box("crate", {0, 0}, {1, 1}), RigidbodyType2D::Dynamic);
    rb->setGravityScale(0);
    // Drag would slow the spin, and 90 degrees per second for one second would then fall short of
    // 90 degrees.
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    step(50);
    EXPECT_NEAR(rb->rotation(), 90, 0.5f);
    // Angles are compared by their difference around the circle, so an equivalent angle a full
    // turn away also passes.
    EXPECT_NEAR(deltaAngle(rb->transform().eulerAngles().z, 90), 0, 0.5f);
    rb->setFreezeRotation(true);
    rb->setAngularVelocity(90);
    // Without the freeze, these ten steps would turn the crate by a further 18 degrees.
    step(10);
    EXPECT_NEAR(rb->rotation(), 90, 0.5f);
}

TEST_F(RigidbodyTest, SleepingAndSimulated) {
    Rigidbody2D* rb = body(circle("ball", {0, 10}, 0.5f), RigidbodyType2D::Dynamic);
    rb->sleep();
    step(10);
    EXPECT_FALSE(rb->isAwake());
    EXPECT_NEAR(rb->position().y, 10, 1e-6f) << "a sleeping body does not fall";
    rb->wakeUp();
    step(10);
    EXPECT_LT(rb->position().y, 10);

    rb->setSimulated(false);
    const float y = rb->position().y;
    step(10);
    EXPECT_EQ(rb->position().y, y);
    // The query follows with no step in between in the simulated state, and so does the one after
    // simulation is switched back on.
    EXPECT_FALSE(physics().overlapPoint({0, y})) << "not simulated: not found either";
    rb->setSimulated(true);
    EXPECT_TRUE(physics().overlapPoint({0, y}));
}

TEST_F(RigidbodyTest, ValuesSetWhileInactiveAreKeptForTheBody) {
    CircleCollider2D* ball = circle("ball", {0, 0}, 0.5f);
    Rigidbody2D* rb = body(ball, RigidbodyType2D::Dynamic);
    // The object is inactive while gravity, velocity and type are set, so the values must be held
    // until activation. The velocity is set before the change to kinematic and has to survive it:
    // one step then moves the body by 5 * 0.02 = 0.1.
    ball->object().setActive(false);
    rb->setGravityScale(0);
    rb->setVelocity({5, 0});
    rb->setBodyType(RigidbodyType2D::Kinematic);
    ball->object().setActive(true);
    step();
    EXPECT_NEAR(rb->position().x, 5 * World::fixedDeltaTime(), 1e-5f);
    EXPECT_TRUE(rb->isKinematic());
}

}  // namespace
}  // namespace toy::test
