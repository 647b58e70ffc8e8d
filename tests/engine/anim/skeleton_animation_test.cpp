/*
 * Plays the "doll" puppet's animations in 0.05 s frames and compares bones, track entries and
 * events with values worked out from its content. The tests rest on a few facts: the body rests at
 * y = 1 and "bob" lifts it by 1 and back in 2 s, while the arm rests at 10 degrees and "spin"
 * turns it by 90 in 1 s. A change to that content changes the numbers expected here.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"

namespace toy::test {
namespace {

using SkeletonAnimationTest = AnimFixture;

// Gives the angle as a signed turn from 0, so that a slightly negative angle isn't read as nearly
// 360.
float zAngle(const Transform& t) { return deltaAngle(0, t.localEulerAngles().z); }

TEST_F(SkeletonAnimationTest, TrackEntriesCarryTheContentsDurationsAndMixTimes) {
    SkeletonAnimation* puppet = doll();
    AnimationState& state = puppet->state();
    struct Step {
        const char* name;
        float duration, mix;
    };
    // The first animation blends from nothing; then the pair's own mix, else the default.
    const Step steps[] = {
        {"bob", 2, 0}, {"spin", 1, 0.25f}, {"bob", 2, 0.5f}, {"wave", 0.5f, 0}, {"blink", 0.4f, 0.5f}};
    // The order of the rows matters: each later mix belongs to the change from the row before, so
    // bob to spin gives 0.25 and spin to bob 0.5.
    for (const Step& s : steps) {
        auto entry = state.setAnimation(0, s.name, true);
        ASSERT_TRUE(entry) << s.name;
        EXPECT_EQ(entry->animationName(), s.name);
        EXPECT_FLOAT_EQ(entry->duration(), s.duration) << s.name;
        EXPECT_FLOAT_EQ(entry->mixDuration(), s.mix) << s.name;
        EXPECT_EQ(state.getCurrent(0), entry);
    }
    EXPECT_FLOAT_EQ(puppet->skeletonData()->findAnimation("bob")->duration(), 2);
    EXPECT_EQ(puppet->skeletonData()->findAnimation("nope"), nullptr);

    // Track time is the puppet's game time, scaled.
    auto entry = state.setAnimation(1, "bob", false);
    puppet->setTimeScale(2);
    h.stepFor(0.5f);
    // 0.5 s at a scale of 2 is 1 s on the track.
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4f);
    EXPECT_EQ(state.getCurrent(1), entry);
    EXPECT_EQ(state.getCurrent(2), nullptr);
}

TEST_F(SkeletonAnimationTest, AnUnknownNameWarnsOnceAndTheTrackKeepsWhatItHad) {
    SkeletonAnimation* puppet = doll();
    auto bob = puppet->state().setAnimation(0, "bob", true);
    h.stepFor(0.5f);
    EXPECT_EQ(puppet->state().setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(puppet->state().setAnimation(0, "dance", false), nullptr);
    // "spin" exists, so it is the track number that is refused.
    EXPECT_EQ(puppet->state().setAnimation(-1, "spin", false), nullptr);
    EXPECT_EQ(h.log().count("no animation \"dance\"", LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("track -1", LogLevel::Warning), 1);
    EXPECT_EQ(puppet->state().getCurrent(0), bob);
    h.stepFor(0.5f);
    // 0.5 s before the refused calls and 0.5 s after them: the entry was not restarted.
    EXPECT_NEAR(bob->trackTime(), 1.0f, 1e-4f);
    EXPECT_NEAR(puppet->findBone("body")->localPosition().y, 1 + 1.0f, 1e-3f) << "bob keeps playing";
}

TEST_F(SkeletonAnimationTest, BonesAreChildrenDrawnInThePuppetsSortingOrder) {
    SkeletonAnimation* puppet = doll();
    puppet->setSortingOrder(10);
    Transform* body = puppet->findBone("body");
    Transform* arm = puppet->findBone("arm");
    ASSERT_TRUE(body && arm && puppet->findBone("eye"));
    EXPECT_EQ(puppet->findBone("tail"), nullptr);
    EXPECT_EQ(body->parent(), &puppet->transform());
    EXPECT_EQ(arm->parent(), body);
    EXPECT_EQ(arm->localPosition(), Vec3(0.5f, 0.5f, 0));
    EXPECT_NEAR(zAngle(*arm), 10, 1e-3f);
    // Pictures count up from the puppet's own order: 10 + 1 for the body and 10 + 2 for the arm,
    // which is drawn over it.
    EXPECT_EQ(body->getComponent<SpriteRenderer>()->sortingOrder(), 11);
    EXPECT_EQ(arm->getComponent<SpriteRenderer>()->sortingOrder(), 12);
    EXPECT_NEAR(arm->getComponent<SpriteRenderer>()->color().a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(puppet->findBone("eye")->getComponent<SpriteRenderer>(), nullptr) << "a bone without a picture";

    // A copy takes the copied bones as its own instead of making a second set.
    SceneObject* copy = h.world().instantiate(puppet->object());
    h.step();
    // The one child is the body, with the other bones below it; a second set would make it 2.
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->getComponent<SkeletonAnimation>()->findBone("arm"), copy->transform().find("body/arm"));
}

TEST_F(SkeletonAnimationTest, PosesFollowTheKeysLoopingOrHoldingTheLastOne) {
    SkeletonAnimation* puppet = doll();
    Transform* body = puppet->findBone("body");
    Transform* arm = puppet->findBone("arm");
    auto bob = puppet->state().setAnimation(0, "bob", true);
    auto spin = puppet->state().setAnimation(1, "spin", false);
    int bobLoops = 0, spinEnds = 0;
    bob->complete.add([&] { ++bobLoops; });
    spin->complete.add([&] { ++spinEnds; });
    struct Check {
        float at, bodyY, armAngle;
        int loops, ends;
    };
    // bob rises for 1 s and falls for 1 s, so it passes 1.5 at 0.5, 1.5, 2.5 and 4.5 s, with 0, 0,
    // 1 and 2 loops behind it. spin doesn't loop and completes once, at 1 s.
    const Check checks[] = {
        {0.5f, 1.5f, 10 + 45, 0, 0},  // halfway up; the arm halfway round
        {1.5f, 1.5f, 10 + 90, 0, 1},  // on the way down; the spin holds its end
        {2.5f, 1.5f, 10 + 90, 1, 1},  // bob looped once
        {4.5f, 1.5f, 10 + 90, 2, 1},
    };
    float now = 0;
    for (const Check& c : checks) {
        h.stepFor(c.at - now);
        now = c.at;
        EXPECT_NEAR(body->localPosition().y, c.bodyY, 1e-3f) << c.at;
        EXPECT_NEAR(zAngle(*arm), c.armAngle, 1e-2f) << c.at;
        EXPECT_EQ(bobLoops, c.loops) << c.at;
        EXPECT_EQ(spinEnds, c.ends) << c.at;
    }
    EXPECT_TRUE(spin->isComplete());
    // 4.5 s have passed, yet the animation time stays at spin's own 1 s.
    EXPECT_NEAR(spin->animationTime(), 1, 1e-6f);
}

TEST_F(SkeletonAnimationTest, ChangingAnimationBlendsOverTheMixAndLeavesNoTrace) {
    SkeletonAnimation* puppet = doll();
    Transform* body = puppet->findBone("body");
    Transform* arm = puppet->findBone("arm");
    puppet->state().setAnimation(0, "bob", true);
    h.stepFor(0.5f);  // body 0.5 up
    // bob -> spin blends over 0.25 s: body comes down to rest while the arm turns in.
    puppet->state().setAnimation(0, "spin", true);
    h.stepFor(0.1f);
    // The weight is 0.4, so the body stands at 1 + 0.6 * 0.6 = 1.36 and the arm at 10 + 9 * 0.4 =
    // 13.6. A bob frozen at 0.5 would give 1.3.
    const float weight = 0.1f / 0.25f;
    const float bobY = 0.6f;  // bob went on playing while blending out
    EXPECT_NEAR(body->localPosition().y, 1 + bobY * (1 - weight), 1e-3f);
    EXPECT_NEAR(zAngle(*arm), 10 + 9 * weight, 1e-2f);
    // This makes 0.3 s in all, past the 0.25 s mix, and spin has turned 27 degrees.
    h.stepFor(0.2f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 1) << "back to rest once bob has blended out";
    EXPECT_NEAR(zAngle(*arm), 10 + 27, 1e-2f);

    // Without a mix (bob -> wave) what the old animation keyed goes back to rest at once.
    puppet->state().setAnimation(0, "bob", true);
    h.stepFor(1.0f);
    puppet->state().setAnimation(0, "wave", false);
    h.step();
    EXPECT_FLOAT_EQ(body->localPosition().y, 1);
    // The earlier spin had 0.5 s to blend out and bob ran for 1 s, so nothing of it is left in the
    // arm.
    EXPECT_NEAR(zAngle(*arm), 10, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localScale().y, 2);
    EXPECT_NEAR(arm->getComponent<SpriteRenderer>()->color().a, 0.1f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ACompleteListenerMaySetTheNextAnimation) {
    SkeletonAnimation* puppet = doll();
    auto wave = puppet->state().setAnimation(0, "wave", false);
    // The listener runs while the puppet is being stepped, so setAnimation() has to work from
    // inside that update.
    wave->complete.add([puppet] { puppet->state().setAnimation(0, "bob", true); });
    h.stepFor(0.5f);
    ASSERT_EQ(puppet->state().getCurrent(0)->animationName(), "bob");
    h.stepFor(1.0f);
    // One frame of 0.05 s is allowed for, as the new track may or may not advance in the frame
    // that set it.
    EXPECT_NEAR(puppet->state().getCurrent(0)->trackTime(), 1.0f, 0.051f);
}

TEST_F(SkeletonAnimationTest, APuppetInContentStartsItsAnimation) {
    ASSERT_TRUE(h.loadScene("adopt"));
    auto* puppet = h.world().findObject("Doll")->getComponent<SkeletonAnimation>();
    // The test never calls setAnimation(), so this entry comes from the scene.
    auto entry = puppet->state().getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "bob");
    EXPECT_TRUE(entry->loop());
    EXPECT_EQ(puppet->findBone("body")->getComponent<SpriteRenderer>()->sortingOrder(), 11);
}

}  // namespace
}  // namespace toy::test
