/*
 * Plays the ice-bubble game through the screen, as a player would: one flick of the first ball,
 * then taps that go round the seven columns four times, and a look at what became of the field.
 * Child runs the scene frame by frame and notes after each frame which animation the princess
 * plays and which bubbles hang, so the closing checks also cover what came and went in between.
 * Bubbles are told apart by name, which lets the first 28 be recognised after many of them are
 * gone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/bubbles/bubbles_scene.h"
#include "toy/scene/world.h"

namespace bubbles_test {
namespace {

using Anim = GameControllerIceBubbles::PrincessAnimations;

// A child aims at the lowest bubble still hanging in a column, taps it, and waits (watching
// the princess) until a new ball sits on the pedestal.
struct Child {
    BubblesScene& s;
    std::set<std::string> princessShowed;
    std::set<std::string> bubblesSeen;

    void watch(float seconds) {
        for (float t = 0; t < seconds; t += s.h.frameStep()) {
            s.h.step();
            princessShowed.insert(s.princessAnimation());
            for (toy::SceneObject* b : s.hangingBubbles()) bubblesSeen.insert(b->name());
        }
    }
    void waitForBall() {
        for (int i = 0; i < 200 && !(s.waitingBall() && !s.waitingBall()->Lanzado); ++i) watch(0);
        watch(0.1f);
    }
    bool aimAtColumn(float x) {
        toy::SceneObject* lowest = nullptr;
        for (toy::SceneObject* b : s.hangingBubbles()) {
            const toy::Vec3 p = b->transform().position();
            // The columns lie one unit apart, so a tolerance of 0.1 keeps the neighbours out. A
            // column with nothing in it gives no target, and the call returns false without a tap.
            if (std::abs(p.x - x) < 0.1f && (!lowest || p.y < lowest->transform().position().y)) lowest = b;
        }
        if (!lowest) return false;
        s.h.tap(s.screenOf(*lowest));
        watch(0.4f);
        waitForBall();
        return true;
    }
};

TEST(BubblesScenario, AChildThrowsAtTheRowsAndTheFieldDropsAndRefills) {
    BubblesScene s;
    Child child{s};
    child.watch(1);
    std::set<std::string> firstBubbles;
    for (toy::SceneObject* b : s.hangingBubbles()) firstBubbles.insert(b->name());
    ASSERT_EQ(firstBubbles.size(), 28u) << "four rows of seven";

    // A flick from the ball upwards tosses it into the field.
    toy::Ref<LanzarHueso> flicked = s.waitingBall();
    const toy::Vec3 ball = flicked->transform().position();
    s.h.drag(0, s.screenOf(toy::Vec2{ball.x, ball.y + 0.15f}), s.screenOf(toy::Vec2{ball.x, ball.y + 4}),
             0.2f);
    EXPECT_TRUE(flicked->Lanzado) << "tossed";
    EXPECT_GT(flicked->rigidbody2D->velocity().y, 2) << "upwards";
    child.watch(2);
    child.waitForBall();

    int throws = 0;
    // Four rounds over x = -3 to 3 make at most 28 throws, and an empty column adds 0.
    for (int round = 0; round < 4; ++round)
        for (float x = -3; x <= 3; ++x) throws += child.aimAtColumn(x);
    child.watch(2);

    int firstStillHanging = 0;
    const std::vector<toy::SceneObject*> hangingNow = s.hangingBubbles();
    for (toy::SceneObject* b : hangingNow) firstStillHanging += int(firstBubbles.count(b->name()));
    EXPECT_GE(throws, 14);
    // Fewer than 14 of the first 28 still there means that 15 or more have dropped.
    EXPECT_LT(firstStillHanging, 14) << "at least two rows' worth dropped";
    EXPECT_GE(child.bubblesSeen.size(), firstBubbles.size() + 14) << "new rows came in for the emptied ones";
    EXPECT_GE(s.field().transform().childCount(), 3) << "the field never runs out of rows";
    EXPECT_FALSE(hangingNow.empty());
    EXPECT_TRUE(child.princessShowed.count("eyesheart") || child.princessShowed.count("wink") ||
                child.princessShowed.count("laughing"))
        << "she reacted to plain hits";
    ASSERT_NE(s.waitingBall(), nullptr);
    EXPECT_FALSE(s.waitingBall()->Lanzado) << "a ball waits for the next throw";
    EXPECT_EQ(s.h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace bubbles_test
