// The studio's song rules on a small studio: play and pause, song changes with their
// wrap-around and memory, the bar's run to the end of the song, the song position read
// from the bar, and what the controller does without its content.
#include <gtest/gtest.h>

#include <set>

#include "studio_fixture.h"
#include "toy/audio/audio_system.h"
#include "toy/storage/preferences.h"

namespace music_test {
namespace {

// Clip names by song index; the lengths below use the same order.
const char* const kTunes[] = {"tune_a", "tune_b", "tune_c"};
// In seconds. The waits in these tests are worked out from these lengths, so changing a clip means
// changing its entry here.
constexpr float kTuneLength[] = {2.0f, 3.0f, 2.5f};

// The bar runs from -8.5 to 0 over a song. Song 2 lasts 2.5 s, so after 1.25 s it should stand at
// -4.25.
TEST(GameControllerMusicTest, AtCreationTheStoredSongPlaysFromItsStart) {
    Studio s(2);
    ASSERT_TRUE(s.loaded);
    GameControllerMusic& c = s.controller();
    EXPECT_EQ(c.songId, 2);
    EXPECT_TRUE(c.isPlaying);
    EXPECT_EQ(c.textSongName->text(), "C");
    EXPECT_EQ(c.spriteRendererAlbum->sprite(), c.spritesAlbums[2]);
    // Sprite 0 is shown while the song plays and sprite 1 while it is paused.
    EXPECT_EQ(c.spriteRendererPlay->sprite(), c.spritesPlay[0]);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_EQ(s.clipName(), "tune_c");
    EXPECT_NEAR(s.music().time(), 0, 1e-4f);
    s.h.stepFor(1.25f);
    EXPECT_NEAR(s.barX(), -8.5f / 2, 0.1f) << "half the song, half the way";
}

// The choice, the name, the cover and the stored number change at once, but the sound follows half
// a second later. With three songs, next from 2 gives 0 and previous from 0 gives 2.
TEST(GameControllerMusicTest, SongChangesWrapAroundAndAreRemembered) {
    enum Change { Next, Prev };
    const struct {
        int from;
        Change change;
        int want;
    } cases[] = {{0, Next, 1}, {2, Next, 0}, {0, Prev, 2}, {2, Prev, 1}};
    for (const auto& c : cases) {
        Studio s(c.from);
        // Moves the bar off its start, so that its return after the change can be seen.
        s.h.stepFor(0.5f);
        GameControllerMusic& game = s.controller();
        c.change == Next ? game.NextSong() : game.PrevSong();
        EXPECT_EQ(game.songId, c.want) << c.from;
        EXPECT_EQ(s.h.world().prefs().getInt("song"), c.want) << c.from;
        EXPECT_EQ(game.textSongName->text(), game.songsNames[size_t(c.want)]) << c.from;
        EXPECT_EQ(game.spriteRendererAlbum->sprite(), game.spritesAlbums[size_t(c.want)]) << c.from;
        EXPECT_FALSE(game.isPlaying) << c.from;
        EXPECT_FLOAT_EQ(s.barX(), -8.5f) << "the bar goes back to its start";
        s.h.stepFor(0.5f);
        // One frame more than the half second, so that rounding in the summed frame times cannot
        // leave the start still pending.
        s.h.step();
        EXPECT_TRUE(game.isPlaying) << c.from;
        EXPECT_EQ(s.clipName(), kTunes[c.want]) << c.from;
        EXPECT_LT(s.music().time(), 0.05f) << "the new song plays from its start";
    }
}

// Each draw has two candidates among the three songs. One frame passes between draws, so a new
// draw comes while the former change is still waiting to play.
TEST(GameControllerMusicTest, TheRandomSongIsNeverTheCurrentOne) {
    Studio s;
    std::set<int> picked;
    for (int i = 0; i < 40; ++i) {
        const int before = s.controller().songId;
        s.controller().RandomSong();
        EXPECT_NE(s.controller().songId, before);
        picked.insert(s.controller().songId);
        s.h.step();
    }
    EXPECT_EQ(picked.size(), 3u) << "every other song comes up";
}

// PlaySong switches between pause and play. Half a second into the 2 s song the bar stands at
// -6.375, and that place, not the clip's own clock, decides where the music resumes.
TEST(GameControllerMusicTest, PauseFreezesTheBarAndPlayGoesOnWhereTheBarStands) {
    Studio s;
    GameControllerMusic& c = s.controller();
    s.h.stepFor(0.5f);
    c.PlaySong();
    EXPECT_FALSE(c.isPlaying);
    EXPECT_EQ(c.spriteRendererPlay->sprite(), c.spritesPlay[1]);
    const float frozen = s.barX();
    EXPECT_EQ(s.object("Album").position(), toy::Vec3(-3, 2, 0)) << "the cover is put back";
    s.h.stepFor(0.3f);
    EXPECT_TRUE(s.music().isPlaying()) << "it fades out over 0.5 s";
    // After 0.3 s of a 0.5 s fade about 0.4 of the volume is left.
    EXPECT_LT(s.music().volume(), 0.6f);
    s.h.stepFor(0.3f);
    EXPECT_FALSE(s.music().isPlaying());
    EXPECT_FLOAT_EQ(s.barX(), frozen);

    c.PlaySong();
    EXPECT_TRUE(c.isPlaying);
    // The clip ran on during the fade-out, so resuming has to set its time back to 0.5 s.
    EXPECT_NEAR(s.music().time(), 0.5f, 0.05f) << "the song goes on where it was paused";
    EXPECT_EQ(c.spriteRendererPlay->sprite(), c.spritesPlay[0]);
    s.h.stepFor(0.75f);
    // 0.5 s before the pause and 0.75 s after it make 1.25 s of 2 s, which puts the bar near
    // -3.19.
    EXPECT_NEAR(s.barX(), -8.5f * (1 - 1.25f / 2), 0.15f) << "bar and song keep in step";
    EXPECT_EQ(c.songId, 0);
}

// At 1.75 s the fade that began at 1.5 s is about half done. At 2.05 s the bar has ended and song
// 1 is chosen; it starts after the usual half second, so the later waits add that gap to the
// song's length.
TEST(GameControllerMusicTest, TheSongFadesBeforeItsEndAndTheNextOneFollows) {
    Studio s;
    GameControllerMusic& c = s.controller();
    s.h.stepFor(kTuneLength[0] - 0.25f);
    EXPECT_LT(s.music().volume(), 0.7f) << "the fade starts 0.5 s before the end";
    s.h.stepFor(0.3f);
    EXPECT_EQ(c.songId, 1) << "the bar reached its end";
    EXPECT_EQ(s.h.world().prefs().getInt("song"), 1);
    s.h.stepFor(0.55f);
    EXPECT_TRUE(c.isPlaying);
    EXPECT_EQ(s.clipName(), "tune_b");
    s.h.stepFor(kTuneLength[1] + 0.1f);
    EXPECT_EQ(c.songId, 2);
    s.h.stepFor(0.6f + kTuneLength[2]);
    EXPECT_EQ(c.songId, 0) << "the last song is followed by the first";
}

// The time is the travelled share times the length: at -2.125 the bar has covered 6.375 of 8.5, or
// 0.75, which gives 1.5 s. Places at or beyond the end, or before the start, give 0.
TEST(GameControllerMusicTest, TheSongPositionIsTheShareOfTheWayTheBarHasTravelled) {
    const struct {
        float barX;
        float want;  // seconds into the 2 s song
    } cases[] = {
        {-8.5f, 0},     {-4.25f, 1}, {-2.125f, 1.5f},
        {-0.85f, 1.8f}, {0, 0},  // at the end: the song starts again
        {0.5f, 0},               // past the end
        {-9.5f, 0},              // behind the start
    };
    for (const auto& c : cases) {
        Studio s;
        GameControllerMusic& game = s.controller();
        // Playback is stopped before the bar is placed by hand, so that the running song does not
        // move it.
        game.StopSong();
        game.timelapseBar->setLocalPosition({c.barX, 0, 0});
        game.SetSongPosition();
        EXPECT_NEAR(s.music().time(), c.want, 1e-3f) << c.barX;
        // The new position is set in silence; the song is heard again after half a second.
        EXPECT_FLOAT_EQ(s.music().volume(), 0) << c.barX;
        s.h.stepFor(0.5f);
        s.h.step();
        EXPECT_TRUE(game.isPlaying) << c.barX;
        EXPECT_NEAR(s.music().time(), c.want + 0.02f, 0.03f) << c.barX;
    }
}

// The clock reaches about 2.2 s, past both moments planned for the first song. If either were
// still pending, the volume would drop or the song number would move on to 2.
TEST(GameControllerMusicTest, ASongChangeLeavesNothingOfTheFormerSongBehind) {
    Studio s;
    GameControllerMusic& c = s.controller();
    s.h.stepFor(0.9f);
    c.NextSong();
    s.h.stepFor(0.55f);
    ASSERT_TRUE(c.isPlaying);
    s.h.stepFor(0.75f);
    // The first song's fade was due at 1.5 s and its bar's end at 2 s.
    EXPECT_EQ(c.songId, 1);
    EXPECT_TRUE(s.music().isPlaying());
    // The second song has run for about 0.8 s of its 3 s, so its own fade is not due yet.
    EXPECT_FLOAT_EQ(s.music().volume(), 1);
    EXPECT_EQ(s.clipName(), "tune_b");
}

// The scene "Bare" lacks the albums, the pool and the sound. Each missing part may be warned
// about, but calls that need it must leave songs, objects and preferences alone, without an error.
// The -1 leaves no song stored beforehand, which the check for the key relies on.
TEST(GameControllerMusicTest, WithoutItsContentTheControllerWarnsAndDoesNothing) {
    Studio s(-1, "Bare");
    ASSERT_TRUE(s.loaded);
    EXPECT_GE(s.h.log().countAtLeast(toy::LogLevel::Warning), 3);
    GameControllerMusic& c = s.controller();
    // The baseline for the two later counts: a spawned emoji would raise it.
    const size_t objects = s.h.world().objectCount();
    auto voices = [&] { return s.h.world().system<toy::AudioSystem>().mixer().aliveVoices(); };

    // With no albums there is no song to move to: nothing changes and nothing is stored.
    const bool playing = c.isPlaying;
    c.NextSong();
    c.PrevSong();
    c.RandomSong();
    // Longer than the half-second delay, so a wrongly scheduled song start would show by now.
    s.h.stepFor(1);
    EXPECT_EQ(c.songId, 0);
    EXPECT_EQ(c.isPlaying, playing) << "no song change was scheduled";
    EXPECT_FALSE(s.h.world().prefs().hasKey(GameControllerMusic::SONG_KEY));

    // With no pool an instrument sends no emojis and makes no sound.
    c.SpawnParticle(0);
    s.h.step();
    EXPECT_EQ(s.h.world().objectCount(), objects);
    EXPECT_EQ(voices(), 0);

    // The play button and a scrub still work the studio's state, with nothing to hear.
    c.StopSong();
    EXPECT_FALSE(c.isPlaying);
    c.SetSongPosition();
    // The waits of 0.4 s and then 0.2 s lie on either side of the half second after which play
    // returns.
    s.h.stepFor(0.4f);
    EXPECT_FALSE(c.isPlaying);
    s.h.stepFor(0.2f);
    EXPECT_TRUE(c.isPlaying) << "play comes back half a second after the scrub";
    c.PlaySong();
    EXPECT_FALSE(c.isPlaying) << "a second press pauses";
    s.h.step();
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(s.h.world().objectCount(), objects);
    EXPECT_EQ(s.h.log().countAtLeast(toy::LogLevel::Error), 0);
}

// The valid numbers here are 0 to 2. A stored 7 is reported in the log and replaced by 0 before it
// can index the albums.
TEST(GameControllerMusicTest, AStoredSongOutsideTheAlbumsPlaysTheFirstOne) {
    Studio s(7);
    EXPECT_EQ(s.controller().songId, 0);
    EXPECT_EQ(s.clipName(), "tune_a");
    EXPECT_TRUE(s.h.log().contains("the stored song 7"));
}

}  // namespace
}  // namespace music_test
