/*
 * Checks that a playing sound carries its object across a scene change and that the object goes
 * once the clip has ended, while an object without a clip goes with its scene. Components are held
 * through toy::Ref, whose valid() turns false on removal, so a test can wait for that moment
 * without following a dead pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shell/sound_transition.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace {

using toy::testing::Harness;

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/shell/fades_content";
constexpr float kFrame = 1.0f / 60.0f;

// Gives the seconds elapsed, not the clock reading. Running out of the limit is not reported: the
// result is then about 5, and the caller's own check has to fail on it.
float stepUntil(Harness& h, const std::function<bool()>& done, float limit = 5) {
    const float start = h.world().time();
    while (!done() && h.world().time() - start < limit) h.step();
    return h.world().time() - start;
}

TEST(SoundTransitionTest, APlayingSoundOutlivesTheSceneChangeAndThenGoes) {
    Harness h({.contentRoot = kContent});
    ASSERT_TRUE(h.loadScene("SoundFrom"));
    h.step();
    toy::Ref<SoundTransition> jingle = h.world().findObject("Jingle")->getComponent<SoundTransition>();
    ASSERT_TRUE(jingle->soundSource.valid()) << "a set sound gets its source before the first frame";
    EXPECT_EQ(jingle->soundSource->clip(), jingle->sound);
    EXPECT_FALSE(jingle->soundSource->isPlaying());

    jingle->playSound();
    const float started = h.world().time();
    h.world().scenes().load("SoundTo");
    h.step(2);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "SoundTo");
    ASSERT_TRUE(jingle.valid());
    EXPECT_TRUE(jingle->object().isPersistent());
    EXPECT_TRUE(jingle->soundSource->isPlaying());
    // Silent belongs to SoundFrom, so its absence shows that the old scene really was unloaded
    // around the surviving jingle.
    EXPECT_EQ(h.world().findObject("Silent"), nullptr);

    stepUntil(h, [&] { return !jingle.valid(); });
    // Counted from playSound, not from the scene change, with three frames (0.05 s) of slack.
    EXPECT_NEAR(h.world().time() - started, 0.5f, 3 * kFrame);
}

TEST(SoundTransitionTest, WithoutAClipPlaySoundDoesNothing) {
    Harness h({.contentRoot = kContent});
    ASSERT_TRUE(h.loadScene("SoundFrom"));
    h.step();
    toy::Ref<SoundTransition> silent = h.world().findObject("Silent")->getComponent<SoundTransition>();
    silent->playSound();
    h.step();
    EXPECT_FALSE(silent->isInit);
    EXPECT_FALSE(silent->object().isPersistent());
    EXPECT_EQ(silent->object().getComponent<toy::AudioSource>(), nullptr);
    h.world().scenes().load("SoundTo");
    h.step();
    EXPECT_FALSE(silent.valid());
}

TEST(SoundTransitionTest, ASoundStartedInCodeBeforeItsFirstFrameStillRemovesItself) {
    Harness h;
    toy::Ref<SoundTransition> chime = h.world().createObject("Chime")->addComponent<SoundTransition>();
    // A clip of kFrequency / 4 samples lasts a quarter of a second, the time expected at the end.
    chime->setSound(
        std::make_shared<toy::AudioClip>("chime", 1, std::vector<float>(toy::AudioClip::kFrequency / 4)));
    chime->playSound();
    h.step();
    ASSERT_TRUE(chime.valid());
    // playSound ran before the component's first frame, so a second source here would mean that
    // start-up had added its own.
    EXPECT_EQ(chime->object().getComponents<toy::AudioSource>().size(), 1u);
    EXPECT_TRUE(chime->soundSource->isPlaying());
    EXPECT_NEAR(stepUntil(h, [&] { return !chime.valid(); }), 0.25f, 3 * kFrame);
}

}  // namespace
