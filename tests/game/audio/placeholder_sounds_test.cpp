// The game's placeholder sounds: every tag a minigame plays by name is in its
// scene's table with a clip that synthesizes, short and soft; the music loops
// last long enough not to tire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "toy/audio/audio_clip.h"
#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace {

const std::filesystem::path kGameContent = std::filesystem::path(TOY_SOURCE_DIR) / "content";

// Takes the absolute value of each sample, so a dip to -0.6 counts as a level of 0.6. A clip
// without samples gives 0 and would pass a loudness limit, which is why the length is checked as
// well.
float peak(const toy::AudioClip& clip) {
    float level = 0;
    for (float s : clip.samples()) level = std::max(level, std::abs(s));
    return level;
}

// Each scene's table of effects holds every tag its minigame plays by name, and each
// entry's clip synthesizes, short and soft.
TEST(PlaceholderSoundsTest, EverySceneTablesTheTagsItPlaysWithShortSoftClips) {
    // Tags are separated by spaces and split again below. Neighbouring literals are joined by the
    // compiler, so a literal that continues on the next line must end in a space: without it
    // "celebration" and "throw" would become one tag, "celebrationthrow".
    const struct {
        const char* scene;
        const char* tags;
    } scenes[] = {
        {"MgSalon",
         "cut1 cut2 cut3 cut4 cut5 cut6 strech1 strech2 strech3 strech4 tool drag spray shine celebration "
         "throw place drop"},
        {"MgPetBathroom",
         "drag clean jet cleanMud cleanSoap cleanWater waterdrops sponge drop complete happy "
         "bubble1 bubble2 bubble3 bubble4 bubble5 bubble6 bubble7 bubble8"},
        {"MgDinner",
         "waving enter exit bite eat surp spicy alert cough delicious disgust no touch throw place drop "
         "falling boing palanca machine water"},
        {"MgCalls", "plop dance1 dance2 dance3 waving1 waving2 waving3 waving4"},
        {"MgMail", "send notification"},
        {"MgRooms", "appear switch drag undrag drop0 drop1 happy0 happy1 happy2 crab jellyfish straw"},
        {"MgMusic", "button plop drum guitar piano trumpet"},
        {"MgDecorate", "spray"},
    };
    for (const auto& scene : scenes) {
        // A new harness for each scene keeps the log separate, so the warning count at the end
        // belongs to this scene alone.
        toy::testing::Harness h;
        ASSERT_TRUE(h.loadScene(scene.scene)) << scene.scene;
        h.step();
        // Tags from all the tables found are pooled, so a tag counts as present whichever table
        // holds it.
        std::set<std::string> tabled;
        for (const Helpers::AudioManager* table : h.world().findAll<Helpers::AudioManager>(true))
            for (const auto& entry : table->audios) {
                tabled.insert(entry.tag);
                // This has to be an ASSERT, because the next checks dereference the clip. A
                // missing clip ends the whole test, and later scenes are not looked at.
                ASSERT_TRUE(entry.clip) << scene.scene << ": " << entry.tag;
                EXPECT_GT(entry.clip->length(), 0.02f) << scene.scene << ": " << entry.tag;
                EXPECT_LE(entry.clip->length(), 2.5f) << scene.scene << ": " << entry.tag;
                EXPECT_LE(peak(*entry.clip), 0.5f) << scene.scene << ": " << entry.tag;
            }
        std::istringstream tags(scene.tags);
        // The check runs one way: a listed tag must be tabled, while a tabled tag that is not
        // listed passes, though its clip was still measured above.
        for (std::string tag; tags >> tag;)
            EXPECT_TRUE(tabled.contains(tag)) << scene.scene << " plays " << tag;
        EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0) << scene.scene;
    }
}

TEST(PlaceholderSoundsTest, MusicLoopsAreRepeatedMelodiesOfEightToSixteenSeconds) {
    for (const char* name : {"music_sunny", "music_hopscotch", "music_lullaby"}) {
        // Read straight from the content folder, with no scene loaded.
        auto clip = toy::AudioClip::fromJson(name, kGameContent);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length(), 8.0f) << name;
        EXPECT_LE(clip->length(), 16.0f) << name;
        EXPECT_LE(peak(*clip), 0.35f) << name;
    }
}

}  // namespace
