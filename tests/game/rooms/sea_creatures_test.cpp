/*
 * Runs the crab, the fish, the jellyfish and the turtle one by one in the bare playroom, without
 * the doll house around them. Idle motion is sampled step by step to find its reach or its turning
 * points, then a tap or a touch interrupts it and the track 0 animation shows which phase the
 * creature is in. Crab and jellyfish get OnTouch called directly, while the turtle is taken and
 * let go through real touches, since dragging is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "minigames/rooms/crab.h"
#include "minigames/rooms/fish.h"
#include "minigames/rooms/jellyfish.h"
#include "minigames/rooms/turtle.h"
#include "playroom_fixture.h"
#include "toy/scene/world.h"

namespace rooms_test {
namespace {

class SeaCreaturesTest : public PlayroomTest {
protected:
    // The game's own puppet `name` on a new object at `at`.
    toy::SceneObject& puppet(const std::string& name, toy::Vec2 at) {
        toy::SceneObject* o = h.world().createObject(name);
        o->transform().setPosition({at, 0});
        // The puppet is read from the main content folder, not from the playroom's own content
        // root, so animation names and lengths are those of the game.
        o->addComponent<toy::SkeletonAnimation>()->setSkeletonData(
            toy::SkeletonData::fromJson(name, std::filesystem::path(TOY_SOURCE_DIR) / "content"));
        return *o;
    }
    static std::string playing(toy::SkeletonAnimation* skeleton) {
        auto entry = skeleton->state().getCurrent(0);
        return entry ? entry->animationName() : "";
    }
    float x(const toy::SceneObject& o) const { return o.transform().position().x; }
};

TEST_F(SeaCreaturesTest, TheCrabWalksTwoUnitsToAndFroAndDancesOnceWhenTapped) {
    Crab& crab = *puppet("crab", {2, -3}).addComponent<Crab>();
    crab.velocity = 2;
    // Both start at the crab's own x, so they can only widen: a walk of two units centred on 2
    // gives 1 and 3.
    float lowest = 2, highest = 2;
    for (int i = 0; i < 240; ++i) {
        h.step();
        lowest = std::min(lowest, x(crab.object()));
        highest = std::max(highest, x(crab.object()));
    }
    EXPECT_NEAR(lowest, 1, 0.05f);
    EXPECT_NEAR(highest, 3, 0.05f);

    crab.OnTouch();
    const float stopped = x(crab.object());
    h.stepFor(0.5f);
    crab.OnTouch();
    EXPECT_EQ(sounds("crab"), 1) << "a tap during the dance is ignored";
    EXPECT_EQ(playing(crab.skeletonAnimation.get()), Crab::Animations::HAPPY);
    EXPECT_FLOAT_EQ(x(crab.object()), stopped);
    // Brings the dance to 0.5 + 1.15 = 1.65 s, just past its 1.6 s. Had the second tap restarted
    // it, it would go on until 2.1 s and IDLE would not be playing yet.
    h.stepFor(1.15f);
    EXPECT_EQ(playing(crab.skeletonAnimation.get()), Crab::Animations::IDLE) << "1.6 s of dance";
    h.step();
    EXPECT_NEAR(x(crab.object()), stopped, 0.25f) << "it walks on from where it stopped";
    EXPECT_NE(x(crab.object()), stopped);
}

TEST_F(SeaCreaturesTest, AFishSwimsFromLineToLinePausesAndComesBackAtANewHeight) {
    toy::SceneObject* line = h.world().createObject("LeftLine");
    line->transform().setPosition({-6, 0, 0});
    toy::SceneObject* body = h.world().createObject("Fish");
    // Placed in mid-room, yet the loop expects the first swim to set off from a turning line as
    // well.
    body->transform().setPosition({0, 1, 0});
    Fish& fish = *body->addComponent<Fish>();
    fish.velocity = 8;
    // Only the left line is given; the right turning point is expected at its mirror image, x = 6.
    fish.leftPos = &line->transform();

    int crossings = 0;
    bool swimming = false;
    float from = 0, still = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        h.step();
        const toy::Vec3 p = fish.transform().position();
        EXPECT_GE(p.x, -6.2f);
        EXPECT_LE(p.x, 6.2f);
        EXPECT_NEAR(p.y, 1, 1.001f) << "within a unit of its start";
        // swimming still holds canMove of the previous step, so this is true only on the step
        // where a swim begins.
        if (fish.canMove && !swimming) {
            EXPECT_NEAR(std::abs(p.x), 6, 0.2f) << "it sets off from a turning line";
            EXPECT_EQ(fish.transform().localScale().x, fish.goRight ? 1 : -1) << "facing its way";
            // Before the first crossing there has been no full pause to measure.
            if (crossings > 0) {
                EXPECT_GE(still, Fish::MIN_PAUSE - 0.05f);
                EXPECT_LE(still, Fish::MAX_PAUSE + 0.05f);
            }
            from = p.x;
            still = 0;
        }
        if (!fish.canMove && swimming) {
            // The swim must end on the side opposite to where it began: from 6 to -6, or the other
            // way round.
            EXPECT_NEAR(p.x, from > 0 ? -6 : 6, 0.2f) << "never turning back in mid-room";
            ++crossings;
        }
        if (!fish.canMove) still += h.frameStep();
        // Has to come last, because both checks for a change above compare with the previous step.
        swimming = fish.canMove;
    }
    // Without a minimum the loop could pass with a fish that hardly swims, since most of its
    // checks run only when a swim starts or ends.
    EXPECT_GE(crossings, 10);
}

TEST_F(SeaCreaturesTest, TheJellyfishBobsAndAttacksOnEveryTap) {
    Jellyfish& jelly = *puppet("jellyfish", {0, 0}).addComponent<Jellyfish>();
    jelly.velocity = 3;
    float low = 0, high = 0;
    for (int i = 0; i < 180; ++i) {
        h.step();
        low = std::min(low, jelly.transform().position().y);
        high = std::max(high, jelly.transform().position().y);
    }
    EXPECT_NEAR(low, -1.5f, 0.06f);
    EXPECT_NEAR(high, 1.5f, 0.06f);

    jelly.OnTouch();
    const float held = jelly.transform().position().y;
    h.stepFor(0.6f);
    EXPECT_FLOAT_EQ(jelly.transform().position().y, held) << "still while it attacks";
    // Unlike the crab's dance, an attack under way does not swallow the tap, so the count goes to
    // 2. The 1.4 s further down are measured from this second attack.
    jelly.OnTouch();
    EXPECT_EQ(sounds("jellyfish"), 2) << "each tap attacks, during an attack too";
    EXPECT_EQ(playing(jelly.skeletonAnimation.get()), Jellyfish::Animations::ATTACK);
    h.stepFor(1.4f);
    EXPECT_EQ(playing(jelly.skeletonAnimation.get()), Jellyfish::Animations::IDLE);
    EXPECT_NE(jelly.transform().position().y, held) << "bobbing again";
}

TEST_F(SeaCreaturesTest, TheTurtleDrawsInWhenTakenAndComesOutSinkingWhenLetGo) {
    toy::SceneObject& shell = puppet("turtle", {0, 0});
    shell.addComponent<toy::BoxCollider2D>()->setSize({2.4f, 1.2f});
    auto* body = shell.addComponent<toy::Rigidbody2D>();
    body->setGravityScale(0);
    Turtle& turtle = *shell.addComponent<Turtle>();
    // The qualified name selects the field of the base class, which does the dragging, whatever
    // Turtle itself declares under that name.
    turtle.DragItem::rigidbody2D = body;
    h.step();

    h.touchDown(0, screen({0, 0}));
    h.step();
    EXPECT_EQ(playing(turtle.skeletonAnimation.get()), Turtle::Animations::IN);
    EXPECT_EQ(shell.layer(), DragItem::DRAG_LAYER);
    h.touchMove(0, screen({1, 2}));
    h.stepFor(0.3f);
    h.touchUp(0, screen({1, 2}));
    h.step();
    EXPECT_EQ(playing(turtle.skeletonAnimation.get()), Turtle::Animations::OUT);
    EXPECT_EQ(shell.layer(), 0);
    EXPECT_FLOAT_EQ(body->gravityScale(), Turtle::SINKING_GRAVITY);
    const float letGo = shell.transform().position().y;
    h.stepFor(0.4f);
    EXPECT_LT(shell.transform().position().y, letGo - 0.05f) << "sinking";
    EXPECT_GT(shell.transform().position().y, letGo - 1) << "slowly";

    // Aimed at where she is now, because she has been sinking since she was let go.
    h.touchDown(0, screen({shell.transform().position()}));
    h.step();
    ASSERT_TRUE(turtle.isTouch());
    EXPECT_EQ(playing(turtle.skeletonAnimation.get()), Turtle::Animations::IN)
        << "taken again while coming out";
    // By now 0.4 + 0.6 = 1 s have passed since the first release. The last check shows that 0.8 s
    // are enough to get from OUT to IDLE, so a coming out still running would have replaced IN.
    h.stepFor(0.6f);
    EXPECT_EQ(playing(turtle.skeletonAnimation.get()), Turtle::Animations::IN)
        << "the coming out was stopped";
    h.touchUp(0, screen({shell.transform().position()}));
    h.stepFor(0.8f);
    EXPECT_EQ(playing(turtle.skeletonAnimation.get()), Turtle::Animations::IDLE);
}

}  // namespace
}  // namespace rooms_test
