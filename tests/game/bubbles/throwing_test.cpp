/*
 * Covers the throw from tap to replacement: which taps launch the ball and with what force, how
 * long it may fly, what happens when it meets a bubble, and how the old ball and its trail fall
 * away. Ready opens the scene with a ball in place, and tapNextToBall taps relative to it and runs
 * one step, so the velocity read next is the bare effect of the throw's force. The last test
 * builds a spawner alone, outside the scene, and drives the ball by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bubbles/bubbles_scene.h"
#include "minigames/bubbles/spawn_huesos.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace bubbles_test {
namespace {

toy::Vec2 positionOf(const toy::Component& c) {
    const toy::Vec3 p = c.transform().position();
    return {p.x, p.y};
}

// The scene a second after it opened, with a ball ready on the pedestal.
struct Ready : BubblesScene {
    explicit Ready(uint64_t seed = 1) : BubblesScene(seed) {
        h.stepFor(1);
        // The ball and its place are noted once; after a replacement a test has to set both again
        // before it taps next to the new one.
        ball = waitingBall();
        EXPECT_NE(ball, nullptr);
        at = positionOf(*ball);
    }
    toy::Vec2 velocity() { return ball->rigidbody2D->velocity(); }
    // Taps `offset` away from the ball and lets the throw's force act for one physics step.
    void tapNextToBall(toy::Vec2 offset) {
        tapWorld(at + offset);
        h.step();
    }

    LanzarHueso* ball = nullptr;
    toy::Vec2 at{0, 0};
};

TEST(Throwing, ATapAtOrAboveTheBallThrowsItTowardsTheTapHarderTheFartherItIs) {
    struct Case {
        const char* what;
        toy::Vec2 offset;
        bool thrown;
    };
    const Case cases[] = {
        {"up and right", {2, 4}, true},
        {"twice as far", {4, 8}, true},
        {"to the left, a hair above", {-5, 0.01f}, true},
        {"a little below", {3, -0.5f}, false},
        {"far below", {0, -1.2f}, false},
    };
    for (const Case& c : cases) {
        Ready s;
        s.tapNextToBall(c.offset);
        EXPECT_EQ(s.ball->Lanzado, c.thrown) << c.what;
        if (!c.thrown) {
            // The velocity is exactly zero, since gravity does not pull on a ball that is still
            // waiting.
            EXPECT_EQ(s.velocity(), toy::Vec2(0, 0)) << c.what;
            EXPECT_EQ(s.world().findObject("StarTrail"), nullptr) << c.what << ": no trail either";
            continue;
        }
        // A force of 100 times the way to the tap acts over one 0.02 s step on a body of mass 1.
        const toy::Vec2 want = c.offset * (LanzarHueso::THROW_FORCE * 0.02f);
        // For the tap at (2, 4) the factor is 100 * 0.02 = 2, so the ball leaves at (4, 8); twice
        // the distance gives (8, 16).
        EXPECT_NEAR(s.velocity().x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.velocity().y, want.y, 1e-3f) << c.what;
        EXPECT_NE(s.world().findObject("StarTrail"), nullptr) << c.what;
    }
}

TEST(Throwing, ATapOnTheBallsUpperHalfTossesItUpAtASlantAndOnItsLowerHalfDoesNothing) {
    // The slant is random, so six seeds try the limits.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Ready s(seed);
        s.tapNextToBall({0, 0.2f});
        ASSERT_TRUE(s.ball->Lanzado);
        // On a body of mass 1 one step gives a velocity of force * 0.02, so dividing by 0.02
        // brings the force back. An upward force of 125 to 175 is thus a speed of 2.5 to 3.5.
        const toy::Vec2 force = s.velocity() / 0.02f;
        EXPECT_GE(force.y, 125 - 1e-2f);
        EXPECT_LE(force.y, 175 + 1e-2f);
        EXPECT_LE(std::abs(force.x), 150 + 1e-2f);
    }
    Ready s;
    s.tapNextToBall({0.1f, -0.2f});
    EXPECT_FALSE(s.ball->Lanzado);
}

TEST(Throwing, ASecondTapWhileTheBallFliesDoesNothing) {
    Ready s;
    s.tapNextToBall({-6, 2});
    const toy::Vec2 flying = s.velocity();
    s.tapNextToBall({6, 2});
    // Exact equality also shows that no gravity acts on the ball in flight.
    EXPECT_EQ(s.velocity(), flying);
    EXPECT_EQ(s.waitingBall(), s.ball) << "still the one ball";
}

TEST(Throwing, ABallThatHitsNothingIsReplacedAfterTwoSecondsOfFlight) {
    Ready s;
    // A Ref can be asked later whether its object still exists, which a plain pointer cannot.
    toy::Ref<LanzarHueso> first = s.ball;
    s.tapNextToBall({-8, 0.5f});  // off to the left, under the field
    // With the step of the tap this stays just under two seconds; the next 0.2 s go past it.
    s.h.stepFor(1.9f);
    EXPECT_EQ(s.waitingBall(), first.get());
    EXPECT_TRUE(first->Lanzado);
    s.h.stepFor(0.2f);
    LanzarHueso* next = s.waitingBall();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.get());
    ASSERT_TRUE(first.valid());
    EXPECT_TRUE(first->Desactivado);
    EXPECT_FALSE(first->Lanzado);
    // The spent ball is moved out from under the spawner, so waitingBall no longer finds it and
    // returns the new one.
    EXPECT_EQ(first->transform().parent(), &s.world().findObject("Basura")->transform());
    EXPECT_FLOAT_EQ(first->rigidbody2D->gravityScale(), LanzarHueso::SPENT_GRAVITY);
    EXPECT_FALSE(first->getComponent<toy::CircleCollider2D>()->enabled());

    // The new ball gets a frame of its own before it is tapped.
    s.h.step();
    s.ball = next;
    s.at = positionOf(*next);
    s.tapNextToBall({1, 3});
    EXPECT_TRUE(next->Lanzado) << "the new ball hears the taps now";
}

TEST(Throwing, ABallThatTouchesABubbleDropsItAndIsReplacedAtOnce) {
    Ready s;
    toy::Ref<LanzarHueso> first = s.ball;
    const size_t hanging = s.hangingBubbles().size();
    s.tapNextToBall({0, 5.1f});  // straight up at the bottom row
    int frames = 0;
    // The limit of 120 frames turns a miss into a failed check below instead of an endless loop.
    while (!first->Desactivado && frames < 120) {
        s.h.step();
        ++frames;
    }
    ASSERT_TRUE(first->Desactivado) << "the ball reached the field";
    EXPECT_FALSE(first->toco);
    // The hit bubble is no longer kinematic, which takes it off the list even while it falls.
    EXPECT_EQ(s.hangingBubbles().size(), hanging - 1) << "one bubble dropped";
    s.h.step();
    ASSERT_NE(s.waitingBall(), nullptr) << "the next ball waits at the next update";
    EXPECT_NE(s.waitingBall(), first.get());
}

TEST(Throwing, TheStarTrailFollowsTheBallUntilItFallsAway) {
    Ready s;
    toy::Ref<LanzarHueso> first = s.ball;
    s.tapNextToBall({-6, 1});
    toy::Ref<toy::SceneObject> trail = first->starParticles;
    ASSERT_TRUE(trail.valid());
    s.h.stepFor(0.5f);
    EXPECT_EQ(positionOf(trail->transform()), positionOf(*first));
    // In this time the two seconds of flight run out, gravity takes hold, and both pass their
    // lower limits.
    s.h.stepFor(3);
    EXPECT_FALSE(trail.valid()) << "gone once below y -10";
    EXPECT_FALSE(first.valid()) << "and the ball once below y -15";
}

}  // namespace
}  // namespace bubbles_test

namespace bubbles_test {
namespace {

TEST(Throwing, WithoutBasuraOrHandlerASpentBallStillLeavesTheSpawnerAndIsReplaced) {
    toy::testing::Harness h;
    toy::SceneObject* spawnerObject = h.world().createObject("Spawner");
    spawnerObject->setTag("SpawnHuesos");
    spawnerObject->addComponent<toy::AudioSource>();
    auto* spawner = spawnerObject->addComponent<SpawnHuesos>();
    // The ball's prefab is given by hand, since no scene fills it in here.
    spawner->prefabHueso = {h.world().scenes().prefab("bubbles/Ball")};
    h.step(2);
    toy::Ref<LanzarHueso> first = spawner->lanzarHueso;
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(h.log().count("\"Basura\"", toy::LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("\"Handler\"", toy::LogLevel::Warning), 1);

    // The touch goes straight to the ball as a world point, because there is no handler to pass it
    // on.
    first->ontouchBegan(0, positionOf(*first) + toy::Vec2{3, 3});
    // The flight ends after two seconds, so the replacement has been made by now.
    h.stepFor(2.2f);
    ASSERT_TRUE(first.valid());
    EXPECT_TRUE(first->Desactivado);
    // With no object to collect it, the spent ball ends up at the root of the world.
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_NE(spawner->lanzarHueso.get(), first.get()) << "a new ball waits";
    EXPECT_EQ(spawnerObject->transform().childCount(), 2) << "the new ball and the old one's trail";
}

}  // namespace
}  // namespace bubbles_test
