/*
 * Touches objects of the Reactions scene and samples their sound, particles, vibration, scale,
 * position and angle at exact moments. A press or a lift takes one frame, markStart remembers that
 * frame, and until steps on to a time counted from it. Vibrations and warnings are read from the
 * harness log, which covers the whole run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/audio_manager.h"
#include "input/tgo_interactuable.h"
#include "toy/anim/animator.h"
#include "toy/audio/audio_source.h"
#include "toy/render/camera.h"
#include "toy/render/particle_system.h"
#include "toy/testing/harness.h"

namespace input_test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/input/content";

// The "Reactions" scene at 16 frames a second, so every reaction time falls on a frame.
class TGOInteractuableTest : public ::testing::Test {
protected:
    TGOInteractuableTest() {
        EXPECT_TRUE(h.loadScene("Reactions"));
        // Past the first touch gate of the run.
        h.stepFor(0.5f);
    }

    // The name must exist in the scene, because the result of the search is dereferenced
    // unchecked.
    toy::SceneObject& object(const std::string& name) { return *h.world().findObject(name); }
    toy::Vec2 screenOf(const std::string& name) {
        const toy::Vec3 p = toy::Camera::main()->worldToScreenPoint(object(name).transform().position());
        return {p.x, p.y};
    }
    // A finger lands on the object; the reactions start in this frame.
    void press(const std::string& name) {
        // Remembered so that lift releases at the same pixel, even if the reaction has moved the
        // object meanwhile.
        finger = screenOf(name);
        h.touchDown(0, finger);
        h.step();
    }
    void lift() {
        h.touchUp(0, finger);
        h.step();
    }
    void tap(const std::string& name) {
        press(name);
        lift();
    }
    // Steps on until `seconds` have passed since the frame that started the reactions.
    void until(float seconds) {
        while (h.world().time() + h.frameStep() - started < seconds - 1e-4f) h.step();
    }
    // Call it straight after press or lift, with no frame between. The frame that starts a
    // reaction counts as its first 0.0625 s, so until(0.25f) steps only three more: 0.0625 + 3 x
    // 0.0625 = 0.25.
    void markStart() { started = h.world().time(); }
    // A total since the start of the run; to judge a single tap, compare the counts before and
    // after it.
    int vibrations() const { return h.log().count("Vibrate 40 ms"); }

    // 0.0625 is 1/16, which a float holds exactly, so adding up frames brings no rounding drift.
    toy::testing::Harness h{{.contentRoot = kContent, .frameStep = 0.0625f}};
    toy::Vec2 finger{0, 0};
    float started = 0;
};

// Gives a signed angle around 0, so a turn to 340 degrees reads as -20.
float angleOf(const toy::SceneObject& o) { return toy::deltaAngle(0, o.transform().eulerAngles().z); }

TEST_F(TGOInteractuableTest, ATapPlaysEveryReactionOutAndBackAtOnce) {
    toy::SceneObject& star = object("Star");
    press("Star");
    markStart();
    auto* sound = star.getComponent<toy::AudioSource>();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->pitch(), 1.5f);
    auto* sparkles = object("Sparkles").getComponent<toy::ParticleSystem>();
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_EQ(sparkles->transform().position(), toy::Vec3(3, 3, 0));
    EXPECT_EQ(vibrations(), 1);
    // Letting go changes nothing without AnimOnTouchEnd.
    lift();
    EXPECT_EQ(star.getComponent<toy::Animator>()->currentState(), "glow") << "the \"enter\" trigger was set";

    struct Sample {
        float at;
        float scale;
        toy::Vec2 position;
        float angle;
    };
    // A scale of -1 skips the scale and position checks of a row, and an angle of -1000 skips the
    // angle. The reactions run on different clocks: the angle swings to 20 at 0.25 s and to -20 at
    // 0.5 s, while scale and position are fully out at 0.375 s and back at 0.75 s.
    const Sample samples[] = {
        {0.25f, -1, {0, 0}, 20},
        {0.375f, 1.5f, {4, 3.5f}, -1000},
        {0.5f, -1, {0, 0}, -20},
        {0.75f, 1, {3, 3}, 10},
    };
    for (const Sample& s : samples) {
        until(s.at);
        const toy::Transform& t = star.transform();
        if (s.scale > 0) {
            EXPECT_NEAR(t.localScale().x, s.scale, 1e-4f) << s.at;
            EXPECT_NEAR(t.localScale().y, s.scale, 1e-4f) << s.at;
            EXPECT_NEAR(t.position().x, s.position.x, 1e-4f) << s.at;
            EXPECT_NEAR(t.position().y, s.position.y, 1e-4f) << s.at;
        }
        if (s.angle > -1000) {
            EXPECT_NEAR(angleOf(star), s.angle, 1e-3f) << s.at;
        }
    }
}

TEST_F(TGOInteractuableTest, ASecondTouchWithinTheGateIsIgnored) {
    struct Step {
        const char* what;
        int framesBefore;  // 1/16 s each
        bool accepted;
    };
    // A tap takes two frames, one for the press and one for the lift. With 0 frames before it, a
    // touch therefore comes 2/16 = 0.125 s after the previous one, which is inside the gate.
    const Step steps[] = {
        {"first", 0, true},
        {"0.125 s later", 0, false},
        {"0.25 s after the first accepted one", 2, true},
        {"0.125 s later again", 0, false},
    };
    for (const Step& s : steps) {
        h.step(s.framesBefore);
        // An accepted touch shows as exactly one more vibration in the log, an ignored one as
        // none.
        const int before = vibrations();
        tap("Star");
        EXPECT_EQ(vibrations() - before, s.accepted ? 1 : 0) << s.what;
    }
}

TEST_F(TGOInteractuableTest, HeldReactionsStayOutAndComeBackWhenTheFingerLetsGo) {
    toy::Transform& drum = object("Drum").transform();
    auto* sounds = object("Sounds").getComponent<Helpers::AudioManager>();
    press("Drum");
    markStart();
    EXPECT_EQ(sounds->mainAudio->pitch(), 0.8f) << "played through the scene's sound effects";
    until(0.25f);
    EXPECT_NEAR(drum.localScale().x, 2, 1e-4f);
    EXPECT_NEAR(drum.position().x, 6.5f, 1e-4f);
    EXPECT_NEAR(drum.position().y, 0.25f, 1e-4f);
    // By now 0.75 s have passed, the time in which the star's tap reaction had already come back,
    // yet the drum has not moved.
    h.stepFor(0.5f);
    EXPECT_NEAR(drum.localScale().x, 2, 1e-4f) << "held: it stays out";

    lift();
    // The way back starts in the frame of the lift, so time is counted anew from here.
    markStart();
    until(0.25f);
    EXPECT_NEAR(drum.localScale().x, 1, 1e-4f);
    EXPECT_NEAR(drum.position().y, 0, 1e-4f);
    EXPECT_NEAR(drum.position().x, 6.5f, 1e-4f) << "only the height comes back";
}

TEST_F(TGOInteractuableTest, SoundsWithoutASourceGoThroughTheManagerAndAMissingTouchObjectIsSilent) {
    auto* drum = object("Drum").getComponent<Helpers::TGOInteractuable>();
    // No sound has this tag, so the warning it causes proves that the request reached the manager.
    drum->tagAudio = "boom";
    tap("Drum");
    EXPECT_EQ(h.log().count("boom", toy::LogLevel::Warning), 1) << "the manager's unknown-tag warning";

    drum->tagAudio = "drum";
    drum->pitch = 0;
    // A known value to compare with: had the sound been played by its tag, it could have left
    // another pitch on this source, as the drum's 0.8 does in the test above.
    object("Sounds").getComponent<toy::AudioSource>()->setPitch(1);
    // Lets the gate of the previous tap run out; otherwise the next tap would be ignored and the
    // check would pass without testing anything.
    h.stepFor(0.25f);
    tap("Drum");
    EXPECT_EQ(object("Sounds").getComponent<toy::AudioSource>()->pitch(), 1) << "no pitch: no sound by tag";

    EXPECT_EQ(h.log().count("Lamp", toy::LogLevel::Warning), 0)
        << "without a TouchGameObject it does nothing, silently";
}

}  // namespace
}  // namespace input_test
