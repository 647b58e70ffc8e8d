// The real music studio played as a child would: the first song starts by itself, the
// play button pauses and resumes it, a finger drags the timeline to another point of the
// song, the song buttons change it, the instruments send emojis that rise and vanish, and
// the chosen song is the first one heard on the next visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/audio_manager.h"
#include "minigames/music/instrument_tuning.h"
#include "minigames/music/spawn_emoji_alt.h"
#include "studio_fixture.h"

namespace music_test {
namespace {

// The game's own content, so the names, lengths and keys expected below must be kept in step with
// it.
const std::filesystem::path kGameContent = std::filesystem::path(TOY_SOURCE_DIR) / "content";

// Each test starts in a newly loaded studio with no stored song and one frame already run.
class MusicStudioTest : public ::testing::Test {
protected:
    MusicStudioTest() : s(-1, "MgMusic", kGameContent) {
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(s.loaded);
        s.h.step();
    }

    // Gives the screen point where the object is at this moment. The bar moves, so ask for its
    // point right before touching it.
    toy::Vec2 at(const std::string& name) {
        const toy::Vec3 p = s.object(name).position();
        return s.screenOf({p.x, p.y});
    }
    // Copies waiting in the pool are inactive and not counted, so the number falls again when
    // emojis are put back.
    int flyingEmojis() {
        int n = 0;
        for (SpawnEmojiAlt* e : s.h.world().findAll<SpawnEmojiAlt>())
            n += e->object().activeInHierarchy() ? 1 : 0;
        return n;
    }
    std::string songName() { return s.controller().textSongName->text(); }

    Studio s;
};

// One song number indexes the names, the covers and the tracks, so the three lists must be equally
// long.
TEST_F(MusicStudioTest, EachAlbumHasANameAndASongOfFifteenToThirtySoftSeconds) {
    GameControllerMusic& c = s.controller();
    const auto& tracks = c.musicManager->tracks;
    EXPECT_EQ(c.songsNames.size(), c.spritesAlbums.size());
    ASSERT_EQ(tracks.size(), c.spritesAlbums.size());
    for (const auto& track : tracks) {
        ASSERT_TRUE(track);
        EXPECT_GE(track->length(), 15) << track->name();
        EXPECT_LE(track->length(), 30) << track->name();
        float peak = 0;
        // Takes absolute values, so deep negative swings count as much as positive ones.
        for (float sample : track->samples()) peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, 0.35f) << track->name();
    }
}

// One continuous session: each part starts from the state the former one left, so the order of the
// taps matters. It covers play for 2 s, a pause, the resume, a drag to the middle and then the
// song buttons.
TEST_F(MusicStudioTest, PlayPauseScrubAndChangeSongs) {
    EXPECT_EQ(songName(), "Sunny Day");
    EXPECT_EQ(s.clipName(), "song_sunny_day");
    EXPECT_TRUE(s.music().isPlaying());
    const float length = s.music().clipLength();
    ASSERT_GT(length, 15);
    s.h.stepFor(2);
    EXPECT_NEAR(s.barX(), -8.5f * (1 - 2 / length), 0.05f) << "the bar advances with the song";

    s.h.tap(at("BtnPlay"));
    // Longer than the half-second fade-out, during which the source still counts as playing.
    s.h.stepFor(0.6f);
    EXPECT_FALSE(s.music().isPlaying()) << "paused";
    const float pausedBar = s.barX();
    s.h.stepFor(1);
    EXPECT_FLOAT_EQ(s.barX(), pausedBar);
    s.h.tap(at("BtnPlay"));
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_NEAR(s.music().time(), 2, 0.1f) << "it goes on where it was paused";

    // Drag the bar's front from where it stands to the middle of the timeline.
    s.h.drag(0, at("Timeline/Bar/BarFront"), at("Timeline"), 0.5f);
    EXPECT_NEAR(s.object("Timeline/Bar/BarFront").position().x, 0, 0.05f);
    EXPECT_GT(s.object("Cursor").position().y, 20) << "the cursor is parked after the lift";
    // Just over the half second that passes between a scrub and the return of the music.
    s.h.stepFor(0.55f);
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_NEAR(s.music().time(), length / 2, 0.1f) << "the middle of the timeline is the middle of the song";

    s.h.tap(at("BtnNext"));
    EXPECT_EQ(songName(), "Star Dance");
    EXPECT_EQ(s.h.world().prefs().getInt("song"), 1);
    s.h.stepFor(0.55f);
    EXPECT_EQ(s.clipName(), "song_star_dance");
    EXPECT_TRUE(s.music().isPlaying());
    // About 0.05 s of the song has played. Even at the shortest allowed length, 15 s, that moves
    // the bar by less than 0.03, within the tolerance.
    EXPECT_NEAR(s.barX(), -8.5f, 0.05f) << "a new song starts at the left";

    // Two taps lead from song 1 to song 0 and on to the last one. The second does not wait for the
    // music of the first.
    s.h.tap(at("BtnPrev"));
    s.h.tap(at("BtnPrev"));
    EXPECT_EQ(songName(), "Happy Heart") << "before the first song comes the last";
    s.h.tap(at("BtnRandom"));
    // The random choice leaves out the current song, so this holds on each run and not by luck.
    EXPECT_NE(songName(), "Happy Heart");
    s.h.stepFor(0.55f);
    EXPECT_TRUE(s.music().isPlaying());
}

// A tap sends 5 to 10 emojis. They are measured as a difference, because those of the instruments
// tapped before are still in the air.
TEST_F(MusicStudioTest, InstrumentsSendBurstsOfEmojisThatRiseAndVanish) {
    for (const char* instrument :
         {"InstrumentDrum", "InstrumentGuitar", "InstrumentPiano", "InstrumentTrumpet"}) {
        const int before = flyingEmojis();
        s.h.tap(at(instrument));
        const int sent = flyingEmojis() - before;
        EXPECT_GE(sent, 5) << instrument;
        EXPECT_LE(sent, 10) << instrument;
    }
    // Any active emoji will do; the search keeps the last one it finds.
    SpawnEmojiAlt* one = nullptr;
    for (SpawnEmojiAlt* e : s.h.world().findAll<SpawnEmojiAlt>())
        if (e->object().activeInHierarchy()) one = e;
    ASSERT_NE(one, nullptr);
    const float y = one->transform().position().y;
    s.h.stepFor(0.4f);
    // More than 0.9 units in 0.4 s means a rise faster than 2.25 units per second.
    EXPECT_GT(one->transform().position().y, y + 0.9f) << "they rise";
    s.h.stepFor(3);
    EXPECT_EQ(flyingEmojis(), 0) << "gone at the top";
    for (int i = 0; i < 6; ++i) s.h.tap(at("InstrumentDrum"));
    // Six taps of at least 5 emojis make 30, provided that none has vanished and the pool never
    // runs out.
    EXPECT_GE(flyingEmojis(), 30) << "the pool grows for a child who keeps drumming";
    EXPECT_EQ(s.h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

// A note's pitch combines the key of the chosen song with a step of the tune. Song 1 is used
// because its key is not 0; with key 0, code that ignored the key would pass as well.
TEST_F(MusicStudioTest, EachInstrumentPlaysItsOwnNoteInTheKeyOfTheSong) {
    GameControllerMusic& c = s.controller();
    auto* sounds = Helpers::AudioManager::instance->get();
    ASSERT_NE(sounds, nullptr);
    toy::AudioSource& notes = *s.h.world().findObject("Instruments")->getComponent<toy::AudioSource>();
    s.h.tap(at("BtnNext"));
    ASSERT_EQ(songName(), "Star Dance");
    const int key = c.songKeys.at(1);
    ASSERT_NE(key, 0) << "a song in another key than the clips' own";
    // Turns semitones into a playback rate: 0 gives 1, 12 gives 2, and a step of 2 gives about
    // 1.122.
    const auto semitones = [](int n) { return std::pow(2.0f, n / 12.0f); };
    struct Case {
        const char* button;
        const char* clip;
        int firstNote, secondNote;  // semitones above the key's root
    };
    // The order is the instrument index. The drum stays on the key's root, while the others move
    // up two semitones on their second tap.
    const Case cases[] = {
        {"InstrumentDrum", "drum", 0, 0},
        {"InstrumentGuitar", "guitar", 0, 2},
        {"InstrumentPiano", "piano", 0, 2},
        {"InstrumentTrumpet", "trumpet", 0, 2},
    };
    for (int index = 0; index < 4; ++index) {
        const Case& want = cases[index];
        EXPECT_EQ(InstrumentTuning::sound(c.instrumentSounds, index), want.clip);
        // Its table entry plays that clip on the instruments' own source.
        const auto& entry = sounds->audios[sounds->clipsDictionary.at(want.clip)];
        ASSERT_TRUE(entry.clip) << want.clip;
        EXPECT_EQ(entry.clip->name(), want.clip);
        EXPECT_EQ(entry.audioSource.get(), &notes) << want.clip;
        // Two taps in a row walk the first two steps. Each instrument begins at its own first note
        // again, whatever was tapped before it.
        for (int note : {want.firstNote, want.secondNote}) {
            // A pitch that none of the expected notes has, so a tap that leaves the source
            // untouched fails the check.
            notes.setPitch(9);
            s.h.tap(at(want.button));
            EXPECT_NEAR(notes.pitch(), semitones(key + note), 1e-4) << want.button;
        }
    }
    EXPECT_EQ(InstrumentTuning::sound(c.instrumentSounds, 4), "");
    EXPECT_EQ(InstrumentTuning::sound(c.instrumentSounds, -1), "");
    // The tune walks the key's pentatonic notes and comes round again.
    for (int tap = 0; tap < 10; ++tap)
        EXPECT_NEAR(InstrumentTuning::pitch(true, 2, tap), semitones(2 + InstrumentTuning::TUNE[tap % 8]),
                    1e-4);
    EXPECT_EQ(s.h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

// Two taps lead from song 0 to song 2. Loading the scene again then stands for the next visit, in
// the same world and with the same preferences.
TEST_F(MusicStudioTest, TheChosenSongIsTheFirstOneOnTheNextVisit) {
    s.h.tap(at("BtnNext"));
    s.h.tap(at("BtnNext"));
    // Lets the chosen song start and run for a while, so that the small time after the reload
    // shows a fresh start and not the old playback going on.
    s.h.stepFor(1);
    ASSERT_TRUE(s.h.loadScene("MgMusic"));
    s.h.step();
    EXPECT_EQ(songName(), "Flower Hop");
    EXPECT_EQ(s.clipName(), "song_flower_hop");
    EXPECT_TRUE(s.music().isPlaying());
    EXPECT_LT(s.music().time(), 0.1f);
}

}  // namespace
}  // namespace music_test

namespace music_test {
namespace {

// Counts the frames in which the cover's position differs from the frame before. A cover that
// moved on each frame would reach 60, and one that stood still would give 0.
TEST(MusicStudioCover, JittersInStepsWithRestsNotEveryFrame) {
    Studio s(-1, "MgMusic", kGameContent);
    ASSERT_TRUE(s.loaded);
    s.h.step();
    EXPECT_FALSE(s.h.log().contains("content warning"));
    toy::Transform& cover = s.object("Album");
    int moves = 0;
    toy::Vec3 last = cover.position();
    for (int frame = 0; frame < 60; ++frame) {
        s.h.step();
        // The exact comparison is meant: between two jumps the cover stays on precisely the same
        // spot.
        if (cover.position() != last) ++moves;
        last = cover.position();
    }
    // A new spot every 0.06 s for 0.5 s, then a 0.12 s rest at home: well under once a frame.
    EXPECT_GT(moves, 8);
    EXPECT_LT(moves, 30);
}

}  // namespace
}  // namespace music_test
