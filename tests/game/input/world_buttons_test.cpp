/*
 * Drives the scene's buttons with simulated touches and checks the sprites, scale, sound,
 * animation and bound calls that follow. The fixture loads the scene, runs one frame and keeps the
 * tally that the buttons call; a test then touches the point where an object appears on screen and
 * advances frames by hand, so results depend on exact frame counts. The buttons share one lock,
 * ButtonWorld::corrutineFinished, which is false while a skeleton button's press is running and
 * must come back to true even if that button goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "input/button_world.h"
#include "input/touch_button_extend.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/audio/audio_source.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace input_test {

// Counts the scene-bound calls it receives, by their argument.
class PressTally : public toy::Behaviour {
    TOY_TYPE(PressTally)

public:
    void describe(toy::Describe& d) override { d.method("Count", &PressTally::Count); }
    void Count(std::string what) { ++counts[what]; }

    // A key appears at its first call, so comparing the whole map also proves that no other button
    // called.
    std::map<std::string, int> counts;
};

TOY_REGISTER(PressTally);

namespace {

using Counts = std::map<std::string, int>;

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/input/content";

// The "WorldButtons" scene at 20 frames a second.
class WorldButtonsTest : public ::testing::Test {
protected:
    // The harness is already built here, because members with initializers are set up before the
    // constructor body. The extra step lets the scene run one frame before a test touches
    // anything.
    WorldButtonsTest() {
        EXPECT_TRUE(h.loadScene("WorldButtons"));
        tally = h.world().findObject("Tally")->getComponent<PressTally>();
        h.step();
    }

    toy::SceneObject& object(const std::string& name) { return *h.world().findObject(name); }
    toy::Vec2 screenOf(const std::string& name) {
        const toy::Vec3 p = toy::Camera::main()->worldToScreenPoint(object(name).transform().position());
        return {p.x, p.y};
    }
    // Press and release fall in separate frames, so a tap costs two frames, or 0.1 s, which the
    // timing sums in the tests must include.
    void tap(const std::string& name) {
        h.touchDown(0, screenOf(name));
        h.step();
        h.touchUp(0, screenOf(name));
        h.step();
    }
    // Reading through operator[] inserts a zero entry for an unknown key. Ask only for keys that a
    // later comparison of the whole map also expects, or that comparison fails.
    int count(const std::string& what) { return tally->counts[what]; }
    std::string skeletonPlaying() {
        return object("Shell").getComponent<toy::SkeletonAnimation>()->state().getCurrent(0)->animationName();
    }

    toy::testing::Harness h{{.contentRoot = kContent, .frameStep = 0.05f}};
    // Not owned: the component belongs to the loaded scene.
    PressTally* tally;
};

TEST_F(WorldButtonsTest, APulseButtonSoundsSwapsItsSpriteWhileHeldAndActsAfterItsDelay) {
    toy::SceneObject& rock = object("Rock");
    auto* renderer = rock.getComponent<toy::SpriteRenderer>();
    const auto normal = renderer->sprite();
    h.touchDown(0, screenOf("Rock"));
    h.step();
    EXPECT_TRUE(rock.getComponent<toy::AudioSource>()->isPlaying());
    EXPECT_EQ(renderer->sprite(), rock.getComponent<ButtonWorld>()->pressedSprite);
    EXPECT_NE(renderer->sprite(), normal);
    // With the press frame this makes five frames, 0.25 s: the scale has reached 1.3 but the
    // action has not run. The sixth frame, which also brings the release, runs it.
    h.step(4);
    EXPECT_NEAR(rock.transform().localScale().x, 1.3f, 0.01f);
    EXPECT_EQ(count("rock"), 0);
    h.touchUp(0, screenOf("Rock"));
    h.step();
    EXPECT_EQ(renderer->sprite(), normal);
    EXPECT_EQ(count("rock"), 1);
    // Time for the pulse to shrink back, and to show that the action does not run a second time.
    h.stepFor(0.3f);
    EXPECT_NEAR(rock.transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(count("rock"), 1);
}

TEST_F(WorldButtonsTest, WhileASkeletonButtonPlaysItsPressEveryWorldButtonIgnoresPresses) {
    // Frames of 0.05 s: the press, then the action's 0.25 s delay and the lock's 0.2 s more.
    tap("Shell");
    EXPECT_EQ(skeletonPlaying(), "button");
    EXPECT_FALSE(*ButtonWorld::corrutineFinished);
    tap("Pebble");
    // Seven frames have passed since the press began: two for each tap and three here. The
    // skeleton is idle again, yet the action and the unlocking are still to come, so the
    // animation's end does not mark the lock's end.
    h.step(3);
    EXPECT_EQ(skeletonPlaying(), "idle");
    EXPECT_EQ(count("shell"), 0);
    tap("Rock");
    EXPECT_EQ(object("Rock").transform().localScale().x, 1) << "no pulse while locked";
    h.stepFor(0.2f);
    EXPECT_TRUE(*ButtonWorld::corrutineFinished);
    // Comparing the whole map shows that the taps on Pebble and Rock were dropped, not queued
    // until the lock opened.
    EXPECT_EQ(tally->counts, (Counts{{"shell", 1}}));
    tap("Pebble");
    h.stepFor(0.1f);
    EXPECT_EQ(count("pebble"), 1);
}

TEST_F(WorldButtonsTest, ASkeletonButtonTakenAwayMidPressGivesTheLockBack) {
    toy::SceneObject& shell = object("Shell");
    tap("Shell");
    shell.setActive(false);
    // Checked with no step in between: deactivating must free the lock at once.
    EXPECT_TRUE(*ButtonWorld::corrutineFinished);
    tap("Pebble");
    h.stepFor(0.5f);
    // The missing "shell" entry shows that the interrupted press lost its action as well as its
    // lock.
    EXPECT_EQ(tally->counts, (Counts{{"pebble", 1}}));

    shell.setActive(true);
    tap("Shell");
    EXPECT_FALSE(*ButtonWorld::corrutineFinished);
    h.world().destroy(&shell);
    h.step();
    EXPECT_TRUE(*ButtonWorld::corrutineFinished);
}

TEST_F(WorldButtonsTest, AButtonHiddenWhileHeldComesBackUnpressed) {
    toy::SceneObject& pad = object("Pad");
    const toy::Vec2 at = screenOf("Pad");
    h.touchDown(0, at);
    h.step();
    pad.setActive(false);
    // The finger lifts while the pad is inactive, so a press remembered from before would go on
    // counting as held after it returns.
    h.touchUp(0, at);
    h.step();
    pad.setActive(true);
    // The baseline is read after the pad is active again, so only holds added from here on can
    // fail the test.
    const int held = count("pad held");
    h.step(3);
    EXPECT_EQ(count("pad held"), held);
}

TEST_F(WorldButtonsTest, APressOverTheUiReachesNoWorldButton) {
    tap("Covered");
    // Leaves time for a delayed action to show, so that the zero is not just an early reading.
    h.stepFor(0.3f);
    EXPECT_EQ(count("covered"), 0);
}

TEST_F(WorldButtonsTest, PressHoldAndReleaseOnAColliderAUiElementOrBoth) {
    // Each Counts is what one frame adds, and an empty one means no calls. The pad's rows are the
    // lever's and the knob's added together: on sliding off, the lever part gives one "held" and
    // the knob part one "ended".
    struct Case {
        const char* button;
        Counts pressFrame, heldFrame, slideOff, slidOffFrame, lift;
    };
    const Case cases[] = {
        // The collider's press lasts until the finger lifts, wherever it is.
        {"lever", {{"began", 1}, {"held", 1}}, {{"held", 1}}, {{"held", 1}}, {{"held", 1}}, {{"ended", 1}}},
        // A UI press ends when the finger leaves the element.
        {"knob", {{"began", 1}, {"held", 1}}, {{"held", 1}}, {{"ended", 1}}, {}, {}},
        // Both at once: two begins, held twice a frame, one end on leaving and one on lifting.
        {"pad",
         {{"began", 2}, {"held", 2}},
         {{"held", 2}},
         {{"ended", 1}, {"held", 1}},
         {{"held", 1}},
         {{"ended", 1}}},
    };
    for (const Case& c : cases) {
        std::string name = c.button;
        // The tally uses lower-case names and the scene capitalised ones: "lever" is the object
        // "Lever".
        name[0] = char(std::toupper(name[0]));
        const toy::Vec2 on = screenOf(name), off = screenOf("Shell");
        // What the frame added, without the button's name.
        auto frame = [&](const char* what, const std::function<void()>& act, const Counts& want) {
            const Counts before = tally->counts;
            act();
            h.step();
            Counts added;
            for (const auto& [key, n] : tally->counts) {
                const auto was = before.find(key);
                const int diff = n - (was == before.end() ? 0 : was->second);
                // Unchanged keys are left out, so an empty result means a silent frame. "pad held"
                // becomes "held"; a key without a space stays whole, since npos + 1 wraps to 0.
                if (diff) added[key.substr(key.find(' ') + 1)] = diff;
            }
            EXPECT_EQ(added, want) << c.button << ": " << what;
        };
        frame(
            "press", [&] { h.touchDown(0, on); }, c.pressFrame);
        frame(
            "hold", [] {}, c.heldFrame);
        frame(
            "slide off", [&] { h.touchMove(0, off); }, c.slideOff);
        frame(
            "held off it", [] {}, c.slidOffFrame);
        frame(
            "lift", [&] { h.touchUp(0, off); }, c.lift);
        // One more frame, to catch an end that repeats or a hold that outlives the lift.
        frame("after", [] {}, {});
    }
    auto* pad = object("Pad").getComponent<TouchButtonExtend>();
    EXPECT_FALSE(pad->pressed);
    EXPECT_FALSE(pad->istouching);
}

}  // namespace
}  // namespace input_test
