// The game's placeholder sounds: every tag the minigames play by name has a
// clip in content/audio that synthesizes, short and soft; the music loops last
// long enough not to tire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "toy/audio/audio_clip.h"
#include "toy/core/log.h"

namespace {

const std::filesystem::path kGameContent = std::filesystem::path(TOY_SOURCE_DIR) / "content";

// The largest distance from zero in either direction, so a negative swing counts as much as a
// positive one. A clip without samples gives 0.
float peak(const toy::AudioClip& clip) {
    float level = 0;
    for (float s : clip.samples()) level = std::max(level, std::abs(s));
    return level;
}

TEST(PlaceholderSoundsTest, EveryEffectTagHasAShortSoftClip) {
    const struct {
        const char* scene;
        const char* tags;
    } tables[] = {
        {"menu", "btn left rigth"},
        {"salon",
         "cut1 cut2 cut3 cut4 cut5 cut6 strech1 strech2 strech3 strech4 tool drag spray shine celebration"},
        {"dress-up, decorations, ingredients", "drag throw place drop touch"},
        {"pet bathroom",
         "drag clean jet cleanMud cleanSoap cleanWater waterdrops sponge drop complete happy "
         "bubble1 bubble2 bubble3 bubble4 bubble5 bubble6 bubble7 bubble8"},
        {"dinner", "waving enter exit bite eat surp spicy alert cough delicious disgust no touch throw"},
        {"food stations", "falling boing palanca machine water"},
        {"calls", "plop dance1 dance2 dance3 waving1 waving2 waving3 waving4"},
        {"chats", "send notification"},
        {"rooms", "appear switch drag undrag drop0 drop1 happy0 happy1 happy2 crab jellyfish straw"},
        {"music studio, decorating", "button plop spray"},
    };
    // Opened before the first clip loads, so that the check after the loops covers each load,
    // including one that warns but still returns a clip.
    toy::LogCapture log;
    for (const auto& table : tables) {
        std::istringstream tags(table.tags);
        // Splits the row at spaces. A tag listed for several scenes, such as drag, is simply
        // loaded again.
        for (std::string tag; tags >> tag;) {
            auto clip = toy::AudioClip::fromJson(tag, kGameContent);
            // The tag itself is the clip's name, so spellings like "rigth" and "strech1" must
            // match the content exactly. A missing clip ends the test here, since the checks below
            // dereference it; wrong lengths or levels are collected over all tags.
            ASSERT_TRUE(clip) << table.scene << ": " << tag;
            EXPECT_GT(clip->length(), 0.02f) << tag;
            EXPECT_LE(clip->length(), 2.5f) << tag;
            EXPECT_LE(peak(*clip), 0.5f) << tag;
        }
    }
    EXPECT_EQ(log.countAtLeast(toy::LogLevel::Warning), 0);
}

TEST(PlaceholderSoundsTest, MusicLoopsAreRepeatedMelodiesOfEightToSixteenSeconds) {
    for (const char* name : {"music_sunny", "music_hopscotch", "music_lullaby"}) {
        auto clip = toy::AudioClip::fromJson(name, kGameContent);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length(), 8.0f) << name;
        EXPECT_LE(clip->length(), 16.0f) << name;
        // Stricter than the 0.5 allowed for effects, so the music's peaks stay below the loudest
        // level an effect may have.
        EXPECT_LE(peak(*clip), 0.35f) << name;
    }
}

}  // namespace
