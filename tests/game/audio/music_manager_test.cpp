/*
 * Checks MusicManager, the music player that stays alive across scene loads: fades, tracks by
 * index, the saved on/off setting and a scene without an AudioSource. Most tests get the manager
 * from menuMusic, which loads the Menu scene, and then watch its source's volume, clip and playing
 * state as frames pass. The test of the saved setting instead builds several worlds in turn on one
 * preferences file.
 */
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "toy/audio/audio_system.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using Model::MusicManager;

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/audio/content";

class MusicManagerTest : public ::testing::Test {
protected:
    toy::testing::Harness h{{.contentRoot = kContent}};

    // Uses EXPECT because the fatal ASSERT macros only work in functions that return void. If the
    // scene fails to load, the dereference at the end has no manager to return.
    MusicManager& menuMusic() {
        EXPECT_TRUE(h.loadScene("Menu"));
        EXPECT_TRUE(MusicManager::instance.get());
        return *MusicManager::instance.get();
    }
};

TEST_F(MusicManagerTest, TakesItsSourceAndSurvivesSceneLoadsWhileASecondOneRemovesItself) {
    MusicManager& music = menuMusic();
    ASSERT_TRUE(music.sound);
    EXPECT_EQ(music.defaultTrack->name(), "tune");
    EXPECT_TRUE(music.sound->loop());
    EXPECT_TRUE(music.sound->isPlaying());  // the source plays at creation
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    music.Stop(1.0f);
    // Thirty frames are about half a second, so the one-second fade is half done when the next
    // scene loads, and the 0.6 s after the load carries it past its end.
    h.step(30);

    ASSERT_TRUE(h.loadScene("Game"));
    // Only the fading menu music sounds: the second manager's source, set to play
    // at creation, never started.
    EXPECT_EQ(h.world().system<toy::AudioSystem>().mixer().aliveVoices(), 1);
    h.step();
    EXPECT_EQ(MusicManager::instance.get(), &music);
    EXPECT_EQ(h.world().findAll<MusicManager>(true).size(), 1u);
    EXPECT_EQ(h.world().findObject("Music"), &music.object());
    // The fade began in the menu goes on across the load and ends in silence.
    h.stepFor(0.6f);
    EXPECT_FALSE(music.sound->isPlaying());
    // The silence comes from stopping the source; its volume is already back at the nominal 0.8.
    EXPECT_FLOAT_EQ(music.sound->volume(), 0.8f);

    // The effects manager is per scene: the loaded scene's first one took over.
    ASSERT_TRUE(Helpers::AudioManager::instance.get());
    EXPECT_EQ(Helpers::AudioManager::instance.get()->name(), "Sounds");
    EXPECT_EQ(h.world().findObject("MoreSounds"), nullptr);
}

TEST_F(MusicManagerTest, FadesReachTheirVolumeInTheirTimeAndRestoreTheNominalVolume) {
    MusicManager& music = menuMusic();
    toy::AudioSource& sound = *music.sound;
    h.step();

    music.Play(0.5f);  // already playing: nothing
    EXPECT_FLOAT_EQ(sound.volume(), 0.8f);
    // No routine means that no fade was begun, which the volume alone could not show.
    EXPECT_EQ(h.world().runningRoutines(), 0u);

    music.Stop(2.0f);
    h.stepFor(1.0f);
    EXPECT_TRUE(sound.isPlaying());
    // The fade is linear: half of 2 s leaves half of 0.8. At 1.95 s about 0.02 is left and the
    // source still plays; at 2.05 s it has stopped.
    EXPECT_NEAR(sound.volume(), 0.4f, 0.02f);
    h.stepFor(0.95f);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_LT(sound.volume(), 0.05f);
    h.stepFor(0.1f);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.volume(), 0.8f);  // ready for the next play

    music.Stop(0.5f);  // nothing plays: nothing
    EXPECT_EQ(h.world().runningRoutines(), 0u);

    music.Play(0.5f);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_LT(sound.volume(), 0.1f);
    h.stepFor(0.25f);
    // Half of the 0.5 s fade gives 0.4 again, with a wider tolerance because one frame moves a
    // short fade further.
    EXPECT_NEAR(sound.volume(), 0.4f, 0.05f);
    h.stepFor(0.3f);
    EXPECT_FLOAT_EQ(sound.volume(), 0.8f);

    music.Stop(0);
    EXPECT_FALSE(sound.isPlaying());
    // Set while nothing plays, the new volume becomes the level that the next Play reaches, at
    // once when its fade time is 0.
    music.setVolume(0.5f);
    music.Play(0);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.volume(), 0.5f);
    music.mute(true);
    EXPECT_TRUE(sound.mute());
}

TEST_F(MusicManagerTest, TracksByIndexWithTheDefaultTrackAfterTheLast) {
    MusicManager& music = menuMusic();
    // Three listed tracks plus the default, which answers to index 3 and to larger ones such as 7.
    EXPECT_EQ(music.totalTracks(), 4);
    const struct {
        int index;
        const char* clip;
    } cases[] = {{0, "track_a"}, {2, "track_c"}, {3, "tune"}, {7, "tune"}, {1, "track_b"}};
    for (const auto& c : cases) {
        // Stopping first makes each case start from silence, so a playing source proves that
        // playTrack started it.
        music.Stop(0);
        music.playTrack(c.index, 0);
        EXPECT_TRUE(music.sound->isPlaying()) << c.index;
        EXPECT_EQ(music.sound->clip()->name(), c.clip) << c.index;
    }
    // The track that plays already goes on where it is; another one takes over.
    h.step(30);
    // The table's last row left track_b, index 1, playing. Asking for it again keeps the position
    // at about 0.5 s after 30 frames, where a restart would put it back to 0.
    music.playTrack(1, 0);
    EXPECT_NEAR(music.sound->time(), 0.5f, 0.02f);
    music.playTrack(0, 0);
    EXPECT_EQ(music.sound->clip()->name(), "track_a");
    EXPECT_TRUE(music.sound->isPlaying());
    music.Stop(0);
    music.playDefaultTrack(0.5f);
    EXPECT_EQ(music.sound->clip()->name(), "tune");
    music.Stop(0);
    // Below zero there is no fallback to the default track: it warns and nothing starts.
    music.playTrack(-1, 0);
    EXPECT_FALSE(music.sound->isPlaying());
    EXPECT_EQ(h.log().count("no track -1", toy::LogLevel::Warning), 1);
}

TEST(MusicManagerRunsTest, TheOnOffSettingIsRememberedForTheNextRun) {
    toy::testing::Harness first{{.contentRoot = kContent}};
    const std::filesystem::path prefs = first.prefsFile();
    ASSERT_TRUE(first.loadScene("Menu"));
    MusicManager::instance.get()->enabled(false);
    EXPECT_FALSE(MusicManager::instance.get()->sound->isPlaying());
    first.step();

    // Each run is a new World on the same preferences file and ends with the call, so only what
    // was stored carries over. A failed ASSERT in here leaves the lambda, not the whole test.
    auto run = [&](auto check) {
        toy::World world({.contentRoot = kContent, .prefsFile = prefs});
        ASSERT_TRUE(world.scenes().loadNow("Menu"));
        world.step(0.02f);
        check(*MusicManager::instance.get());
        world.step(0.02f);
    };
    run([](MusicManager& music) {
        EXPECT_FALSE(music.isEnabled());
        EXPECT_FALSE(music.sound->enabled());
        EXPECT_FALSE(music.sound->isPlaying());
        music.playTrack(1, 0);  // music off: silence, and no complaint
        EXPECT_FALSE(music.sound->isPlaying());
        // The track asked for while the music was off is remembered: switching on starts track_b,
        // not the default tune.
        music.enabled(true);
        EXPECT_TRUE(music.sound->isPlaying());
        EXPECT_EQ(music.sound->clip()->name(), "track_b");
    });
    run([](MusicManager& music) {
        EXPECT_TRUE(music.isEnabled());
        EXPECT_TRUE(music.sound->enabled());
        EXPECT_TRUE(music.sound->isPlaying());
        // The default of -1 tells a value that was never stored from a stored 0 or 1.
        EXPECT_EQ(music.object().world().prefs().getInt("music_model_config", -1), 1);
    });
}

TEST_F(MusicManagerTest, WithoutAnAudioSourceItSaysSoAndStaysQuiet) {
    ASSERT_TRUE(h.loadScene("NoSource"));
    EXPECT_EQ(h.log().count("Require a AudioSource component", toy::LogLevel::Warning), 1);
    MusicManager& music = *MusicManager::instance.get();
    music.playTrack(0, 0.5f);
    music.Play(0);
    music.Stop(0.5f);
    music.setVolume(0.3f);
    music.enabled(false);
    h.step();
    // The setting is stored even though there is no source to switch off.
    EXPECT_EQ(h.world().prefs().getInt("music_model_config", -1), 0);
    // The warning from the load is the only one; none of the calls above adds another.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 1);
}

}  // namespace
