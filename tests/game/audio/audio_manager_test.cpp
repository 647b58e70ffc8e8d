/*
 * Checks AudioManager through the Effects scene: its tag table, the warnings for tags it cannot
 * play, the time limits on one-shots, and fades on effect sources and the background. The fixture
 * loads the scene and lets one second pass before each test. Results are read from outside the
 * manager, as a change in the mixer's count of live voices or as the state of a named object's
 * AudioSource. The last test builds its own harness, because it needs the moment before the first
 * frame.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>
#include <functional>

#include "toy/audio/audio_system.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"

namespace {

using Helpers::AudioManager;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("Effects"));
        h.stepFor(1.0f);  // past every limit's time, so the first plays sound
        // sounds() dereferences the instance unchecked, and a fatal failure in SetUp keeps the
        // test body from running without it.
        ASSERT_TRUE(AudioManager::instance.get());
    }

    AudioManager& sounds() { return *AudioManager::instance.get(); }
    // Both lookups are dereferenced unchecked, so the object must exist in the scene and carry an
    // AudioSource.
    toy::AudioSource& source(const char* object) {
        return *h.world().findObject(object)->getComponent<toy::AudioSource>();
    }
    int voices() { return h.world().system<toy::AudioSystem>().mixer().aliveVoices(); }
    // How many voices PlayClip(tag) started.
    int play(const std::string& tag, float pitch = 1) {
        // Only the difference counts: the background and earlier clips may hold voices already,
        // and since no frame runs between the two readings, none of them can end in between.
        const int before = voices();
        sounds().PlayClip(tag, 1, pitch);
        return voices() - before;
    }

    toy::testing::Harness h{
        {.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/audio/content"}};
};

TEST_F(AudioManagerTest, TheTableKeepsEveryTagInOrderAndTheFirstEntryOfATwiceUsedTag) {
    const std::vector<std::string> tags{"btn", "tick", "cut1", "cut2", "lost", "spray", "shine", "btn"};
    EXPECT_EQ(sounds().clipsTags, tags);
    // Eight tags but seven keys: the second "btn", at index 7, stays in the list without taking
    // over the key, which still points to index 0.
    EXPECT_EQ(sounds().clipsDictionary.size(), 7u);
    EXPECT_EQ(sounds().clipsDictionary.at("btn"), 0u);
    EXPECT_EQ(h.log().count("'btn' is in the table twice", toy::LogLevel::Warning), 1);
    EXPECT_EQ(sounds().mainAudio.get(), &source("Sounds"));
}

TEST_F(AudioManagerTest, UnknownTagsAndMissingSourcesWarnOnceAndPlayNothing) {
    // Each row wraps its call in a function so that methods with different arguments run through
    // one loop. The log line is compared whole, including the tag that some messages append
    // without a space.
    const struct {
        const char* what;
        std::function<void(AudioManager&)> call;
        const char* line;
    } cases[] = {
        {"PlayClip", [](AudioManager& m) { m.PlayClip("nope", 1, 1); }, "Error clip no encontradonope"},
        {"PlayFadeAudio", [](AudioManager& m) { m.PlayFadeAudio("nope", 1, 0.5f, true); },
         "Error clip no encontradonope"},
        {"StopAudioFade", [](AudioManager& m) { m.StopAudioFade("nope", 0.5f); },
         "Error clip no encontradonope"},
        {"ChangePitchSound", [](AudioManager& m) { m.ChangePitchSound("nope", 2); },
         "Error clip no encontradonope"},
        {"PlayFadeAudio without a source", [](AudioManager& m) { m.PlayFadeAudio("btn", 1, 0.5f, true); },
         "Error se necesita un AudioSource"},
        {"StopAudioFade without a source", [](AudioManager& m) { m.StopAudioFade("btn", 0.5f); },
         "Error se necesita un AudioSource"},
        {"ChangePitchSound without a source", [](AudioManager& m) { m.ChangePitchSound("btn", 2); },
         "Se debe setear un audiosource para usar esta opcionbtn"},
        {"a timer tag not in the table", [](AudioManager& m) { m.PlayClip("lost", 1, 1); },
         "AudioManager on 'Sounds': the timer tag 'nowhere' of 'lost' is not in the table"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so that a warning from an earlier row cannot satisfy or
        // spoil the count of this one.
        toy::LogCapture log;
        const int before = voices();
        c.call(sounds());
        // Fatal, because the next checks index the first line and an empty capture has none.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].level, toy::LogLevel::Warning) << c.what;
        EXPECT_EQ(log.lines()[0].text, c.line) << c.what;
        EXPECT_EQ(voices(), before) << c.what;
    }
    // "btn" has no source of its own, and the calls above must not have fallen back to the main
    // one: it neither plays nor took the pitch of 2.
    EXPECT_FALSE(source("Sounds").isPlaying());
    EXPECT_FLOAT_EQ(source("Sounds").pitch(), 1.0f);
}

TEST_F(AudioManagerTest, OneShotsLayerAndLimitedTagsSoundOncePerTheirTime) {
    EXPECT_EQ(play("btn"), 1);
    EXPECT_EQ(play("btn"), 1);  // no limit: both layer

    // Steps of a child tapping: seconds since the previous step, tag, sounds?
    // cut1 and cut2 share cut1's timer.
    const struct {
        // Steps add up, so tick is tried at 0, 0.3 and 0.6 s. It sounds at 0.6 although the
        // refused try was only 0.3 s earlier, which shows that a refusal does not restart the
        // timer. The cut tags sound at 0, 0.6 and 1.2 s from their first play, whichever of the
        // two is asked for.
        float wait;
        const char* tag;
        int sounds;
    } steps[] = {
        {0.0f, "tick", 1}, {0.3f, "tick", 0}, {0.3f, "tick", 1},  // 0.6 s after the first play
        {0.0f, "cut1", 1}, {0.2f, "cut2", 0}, {0.4f, "cut2", 1}, {0.2f, "cut1", 0}, {0.4f, "cut1", 1},
    };
    for (const auto& s : steps) {
        h.stepFor(s.wait);
        EXPECT_EQ(play(s.tag), s.sounds) << s.tag << " at " << h.world().time();
    }
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 1);  // only the table's twice-used tag
}

TEST_F(AudioManagerTest, LoopingFadesInAndOutOnTheEffectsOwnSource) {
    toy::AudioSource& spray = source("SpraySource");
    sounds().PlayFadeAudio("spray", 0.8f, 0.5f, true);
    EXPECT_TRUE(spray.isPlaying());
    EXPECT_TRUE(spray.loop());
    EXPECT_EQ(spray.clip()->name(), "hum");
    h.stepFor(0.25f);
    // Half-way only bounds are checked, so the shape of the fade is free as long as it ends on 0.8
    // at 0.5 s.
    EXPECT_GT(spray.volume(), 0.2f);
    EXPECT_LT(spray.volume(), 0.8f);
    h.stepFor(0.25f);
    EXPECT_FLOAT_EQ(spray.volume(), 0.8f);
    h.stepFor(1.5f);  // the 1 s clip loops on
    EXPECT_TRUE(spray.isPlaying());

    sounds().StopAudioFade("spray", 0.5f);
    h.stepFor(0.25f);
    EXPECT_TRUE(spray.isPlaying());
    EXPECT_LT(spray.volume(), 0.8f);
    // A fade-in started now replaces the fade-out: it rises from silence and keeps playing.
    sounds().PlayFadeAudio("spray", 1.0f, 0.5f, true);
    // Read before any frame runs: the call itself puts the volume to zero.
    EXPECT_FLOAT_EQ(spray.volume(), 0.0f);
    // The replaced fade-out had 0.25 s left and would have stopped the source by now, so a source
    // still playing shows that it was cancelled.
    h.stepFor(0.5f);
    EXPECT_TRUE(spray.isPlaying());
    EXPECT_FLOAT_EQ(spray.volume(), 1.0f);

    // And the reverse: a fade-out during a fade-in ends in silence, stopped.
    sounds().StopAudios(&spray);
    EXPECT_FALSE(spray.isPlaying());
    sounds().PlayFadeAudio("spray", 1.0f, 1.0f, false);
    h.stepFor(0.25f);
    sounds().StopAudioFade("spray", 0.25f);
    // The fade-in would have run until 1 s, but only 0.5 s has passed. The clip lasts 1 s, so it
    // has not run out either: the stop and the zero volume come from the fade-out.
    h.stepFor(0.25f);
    EXPECT_FALSE(spray.isPlaying());
    EXPECT_FLOAT_EQ(spray.volume(), 0.0f);
}

TEST_F(AudioManagerTest, APitchSetByPlayClipStaysOnMainAudioForItsFades) {
    toy::AudioSource& main = source("Sounds");
    EXPECT_EQ(play("btn", 1.3f), 1);
    sounds().PlayFadeAudio("shine", 1.0f, 0.5f, true);  // "shine" plays on mainAudio itself
    EXPECT_TRUE(main.isPlaying());
    // The fade does not reset the pitch that the one-shot left on the shared source; only
    // ChangePitchSound below moves it.
    EXPECT_FLOAT_EQ(main.pitch(), 1.3f);
    sounds().ChangePitchSound("shine", 0.8f);
    EXPECT_FLOAT_EQ(main.pitch(), 0.8f);

    sounds().StopAudios();
    EXPECT_FALSE(main.isPlaying());
}

TEST_F(AudioManagerTest, TheBackgroundFadesAndBendsInTheirTime) {
    toy::AudioSource& background = source("Background");
    ASSERT_TRUE(background.isPlaying());
    // Two changes of different length run side by side: the pitch arrives at 0.5 s, while the
    // volume is still on its way and arrives at 1 s.
    sounds().FadeBackground(0.2f, 1.0f);
    sounds().ChangePitchBG(1.5f, 0.5f);
    h.stepFor(0.5f);
    EXPECT_FLOAT_EQ(background.pitch(), 1.5f);
    EXPECT_GT(background.volume(), 0.2f);
    EXPECT_LT(background.volume(), 1.0f);
    h.stepFor(0.5f);
    EXPECT_FLOAT_EQ(background.volume(), 0.2f);
    // Unlike StopAudioFade, a background fade leaves its source playing at the target volume.
    EXPECT_TRUE(background.isPlaying());
}

TEST(AudioManagerStartTest, BehavioursThatStartFirstCanAlreadyPlay) {
    toy::testing::Harness h{
        {.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/audio/content"}};
    ASSERT_TRUE(h.loadScene("Effects"));  // no frame yet: the manager has not started
    AudioManager& sounds = *AudioManager::instance.get();
    sounds.PlayClip("btn", 1, 1);
    EXPECT_EQ(h.world().system<toy::AudioSystem>().mixer().aliveVoices(), 2);  // with the background
    // The manager starts in this frame, after PlayClip has already needed the table. Building it
    // again would show as 16 tags instead of 8.
    h.step();
    EXPECT_EQ(sounds.clipsTags.size(), 8u);  // built once
    EXPECT_EQ(h.log().count("Error clip no encontrado"), 0);
}

}  // namespace
