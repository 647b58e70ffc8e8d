/*
 * Plays the "popper" controller on a small object tree and compares the Animator's state, triggers
 * and animated values after counted frames. Most tests start with popper(), set triggers, step the
 * harness and read the result, so the expected numbers depend on the frame step of 0.05 s. The
 * last test needs no scene: it feeds damaged JSON to the controller loader and counts the
 * warnings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim_fixture.h"
#include "toy/anim/animator.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"

namespace toy::test {
namespace {

class AnimatorTest : public AnimFixture {
protected:
    // An object at (3, 0) with a hand at (1, 0) and a finger under the hand.
    Animator* popper() {
        // The child names matter: the controller reaches its parts by the paths "Hand" and
        // "Hand/Finger". The positions are not zero, so a motion that wrongly reset one would show
        // up in the position checks.
        SceneObject* o = h.world().createObject("Popper");
        o->transform().setPosition({3, 0, 0});
        SceneObject* hand = h.world().createObject("Hand", &o->transform());
        hand->transform().setLocalPosition({1, 0, 0});
        finger = h.world().createObject("Finger", &hand->transform())->addComponent<SpriteRenderer>();
        auto* animator = o->addComponent<Animator>();
        animator->setController(h.world().assets().load<AnimatorController>("popper"));
        return animator;
    }
    // Filled in by popper(), so a test has to call that before it reads the finger.
    SpriteRenderer* finger = nullptr;
};

TEST_F(AnimatorTest, TriggersReachTheStateMachine) {
    Animator* animator = popper();
    Transform& t = animator->transform();
    // Five frames into the default state, whose motion has turned the object by 5 degrees.
    h.stepFor(0.25f);
    EXPECT_EQ(animator->currentState(), "rest");
    EXPECT_NEAR(t.localEulerAngles().z, 5, 1e-3f);

    // Each row: what happens, then the frames stepped, then the state the machine is in.
    struct Step {
        const char* trigger;
        int frames;
        const char* state;
        float scale;
    };
    // The rows build on each other and cannot be reordered. The pop scales as 1 + 2t: 1.4 at 0.2
    // s, 1.9 at 0.45 s and 2 at its end at 0.5 s, from where the blend takes it down to 1 in four
    // frames.
    const Step steps[] = {
        {"enter", 1, "pop", 1.0f},   // taken in the same frame: the pop starts
        {nullptr, 4, "pop", 1.4f},   // 0.2 s in
        {"enter", 1, "pop", 1.0f},   // from any state, so it starts the pop again
        {nullptr, 9, "pop", 1.9f},   // 0.45 s
        {nullptr, 1, "rest", 2.0f},  // played: back to rest, blending from the pop's end...
        {nullptr, 4, "rest", 1.0f},  // ...over 0.2 s
    };
    for (const Step& s : steps) {
        if (s.trigger) animator->setTrigger(s.trigger);
        h.step(s.frames);
        EXPECT_EQ(animator->currentState(), s.state) << (s.trigger ? s.trigger : "-");
        EXPECT_NEAR(t.localScale().x, s.scale, 0.02f)
            << animator->currentState() << " " << animator->stateTime();
        // Holds in every row: a trigger is used up by the transition that takes it, also when
        // "enter" restarts the running pop.
        EXPECT_FALSE(animator->isTriggerSet("enter"));
    }
    EXPECT_EQ(t.localPosition(), Vec3(3, 0, 0)) << "what no motion keys stays put";
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesIt) {
    Animator* animator = popper();
    Transform* hand = animator->transform().find("Hand");
    animator->setTrigger("enter");
    animator->setTrigger("wave");  // no transition from "pop" takes it
    h.step();
    EXPECT_EQ(animator->currentState(), "pop");
    EXPECT_TRUE(animator->isTriggerSet("wave"));
    // The pop lasts 0.5 s, so this ends one frame after it, just late enough for the waiting
    // trigger to be taken.
    h.stepFor(0.55f);
    EXPECT_EQ(animator->currentState(), "wave") << "taken as soon as the machine is back at rest";
    EXPECT_FALSE(animator->isTriggerSet("wave"));
    h.stepFor(0.25f);
    EXPECT_NEAR(hand->localPosition().y, 0.5f, 0.06f);
    EXPECT_NEAR(finger->color().a, 0.5f, 1e-4f);
    h.stepFor(0.5f);
    EXPECT_EQ(animator->currentState(), "rest");
    // Compared exactly: once the wave is over, the hand must have its own starting position again
    // and not merely one near it.
    EXPECT_EQ(hand->localPosition(), Vec3(1, 0, 0)) << "back to rest";
    EXPECT_FLOAT_EQ(finger->color().a, 1);

    animator->setTrigger("enter");
    // Reset before any frame has run, so the machine never sees the trigger and stays at rest.
    animator->resetTrigger("enter");
    h.step();
    EXPECT_EQ(animator->currentState(), "rest");
}

TEST_F(AnimatorTest, UnknownTriggersAndMissingChildrenWarnOnce) {
    Animator* animator = popper();
    animator->setTrigger("jump");
    // The same unknown trigger a second time must not add a second warning.
    animator->setTrigger("jump");
    animator->play("fly");
    h.step();
    EXPECT_EQ(h.log().count("no transition on trigger \"jump\"", LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("no state \"fly\"", LogLevel::Warning), 1);
    EXPECT_EQ(animator->currentState(), "rest");

    h.world().destroy(&animator->transform().find("Hand")->object());
    h.step();
    // Shares the controller but has no children, so both of its parts are missing. Each missing
    // path warns once, although the wave looks for it over many frames.
    auto* other = h.world().createObject("Bare")->addComponent<Animator>();
    other->setController(animator->controller());
    other->setTrigger("wave");
    h.stepFor(1);  // plays "wave" without its parts
    EXPECT_EQ(h.log().count("no child 'Hand'", LogLevel::Warning), 1);
    EXPECT_EQ(h.log().count("no child 'Hand/Finger'", LogLevel::Warning), 1);
    animator->setTrigger("wave");
    h.stepFor(1);  // its hand is gone: skipped

    auto* none = h.world().createObject("None")->addComponent<Animator>();
    none->setTrigger("enter");
    EXPECT_EQ(h.log().count("has no controller", LogLevel::Warning), 1);
    h.step();
}

TEST_F(AnimatorTest, BrokenControllersAreLeftOutPieceByPiece) {
    using Json = nlohmann::json;
    const Json motion = {{"channels", Json::array()}};
    const Json def = {
        {"defaultState", "nowhere"},
        {"states", {{{"name", "a"}, {"motion", motion}}, {{"motion", motion}}}},
        {"transitions", {{{"from", "a"}, {"to", "b"}, {"trigger", "t"}}, {{"from", "a"}, {"to", "a"}}}}};
    // Has to exist before the controller is loaded, as it counts the warnings given while loading.
    // There are four broken pieces: a default state that does not exist, a state without a name, a
    // transition to the unknown "b" and a transition without a trigger. Only state "a" is left.
    LogCapture log;
    auto controller = AnimatorController::fromJson(def, kAnimContent);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->states().size(), 1u);
    EXPECT_EQ(controller->transitions().size(), 0u);
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 4);
    EXPECT_FALSE(AnimatorController::fromJson(Json::object(), kAnimContent)) << "no states";
}

}  // namespace
}  // namespace toy::test
