/*
 * Checks how the sound table becomes clips and how a clip is found by group name, index and
 * current language. Init loads the table and its clips into an array ordered by group, language
 * and clip; getSound then takes the language from the text manager, so a language change affects
 * the next lookup. A missing file leaves an empty slot, and a lookup outside the table gives null
 * with a warning.
 */
#include "localization/multilanguage_sounds.h"

#include <gtest/gtest.h>

#include "content_folder.h"
#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageSounds;

// Its sound table and clips are under Game/.
const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/localization/content";

class MultilanguageSoundsTest : public ::testing::Test {
protected:
    // Comes before the harness so that the world starts in English, which the "language 0"
    // messages below rely on.
    DeviceLocale locale{"en_US.UTF-8"};
    toy::testing::Harness h{{.contentRoot = kContent}};

    void SetUp() override {
        MultilanguageSounds::Init();
        ASSERT_TRUE(MultilanguageSounds::instance.get());
    }
    MultilanguageSounds& sounds() { return *MultilanguageSounds::instance.get(); }
    // Leaves the language changed for whatever follows. A null clip is returned as "none", so that
    // a table of cases can expect it like a name.
    std::string clipAt(int lang, const char* group, int index) {
        MultilanguageManager::instance.get()->changeLanguage(lang);
        const auto clip = sounds().getSound(group, index);
        return clip ? clip->assetName() : "none";
    }
};

TEST_F(MultilanguageSoundsTest, EachPathNamesOneClipPerLanguageUnderTheTablesFolder) {
    EXPECT_EQ(sounds().sourcePath, "Game/");
    // A group's place in this list is its first index in sounds, so sounds[0] below is
    // "greetings".
    EXPECT_EQ(sounds().hashKeys, (std::vector<std::string>{"greetings", "numbers"}));
    // [group][language][clip], the clip count of the largest group.
    ASSERT_EQ(sounds().sounds.size(), 2u);
    EXPECT_EQ(sounds().sounds[0].size(), 2u);
    // "greetings" has fewer clips than this: its row is filled up to the three of "numbers", and
    // the extra slots stay empty.
    EXPECT_EQ(sounds().sounds[0][1].size(), 3u);

    // Asset names carry no file ending. The language folder tells apart clips with the same name,
    // such as the two called "uno" for "greetings".
    const std::string eng = "Resources/Game/MultilangSounds/ENG/",
                      spa = "Resources/Game/MultilangSounds/SPA/";
    struct Case {
        int lang;
        const char* group;
        int index;
        std::string want;
    };
    const Case cases[] = {
        {MultilanguageManager::ENG, "greetings", 0, eng + "uno"},
        {MultilanguageManager::SPA, "greetings", 0, spa + "uno"},
        {MultilanguageManager::ENG, "numbers", 0, eng + "one"},
        {MultilanguageManager::SPA, "numbers", 0, spa + "uno"},
        {MultilanguageManager::ENG, "numbers", 1, eng + "two"},
        {MultilanguageManager::SPA, "numbers", 1, spa + "dos"},
        // No such file: an empty slot.
        {MultilanguageManager::ENG, "numbers", 2, "none"},
        {MultilanguageManager::SPA, "numbers", 2, "none"},
        // Inside the table but past the group's own paths.
        {MultilanguageManager::ENG, "greetings", 2, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clipAt(c.lang, c.group, c.index), c.want) << c.lang << " " << c.group << " " << c.index;
    // One warning per language for the missing third clip of "numbers". The unused slot of
    // "greetings" names no file and adds none.
    EXPECT_EQ(h.log().count("no audio clip 'Resources/Game/MultilangSounds/", toy::LogLevel::Warning), 2);
}

TEST_F(MultilanguageSoundsTest, LookupsOutsideTheTableAreOneWarningAndNoClip) {
    struct Case {
        const char* group;
        int index;
        const char* line;
    };
    // Three is the first index past the table's three slots, unlike index 2 above, which lies
    // inside the table and is merely empty.
    const Case cases[] = {
        {"animals", 0, "no group \"animals\""},
        {"numbers", 3, "group \"numbers\" has no clip 3 in language 0"},
        {"numbers", -1, "group \"numbers\" has no clip -1 in language 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sounds().getSound(c.group, c.index), nullptr) << c.line;
        EXPECT_EQ(h.log().count(c.line, toy::LogLevel::Warning), 1) << c.line;
    }
}

TEST_F(MultilanguageSoundsTest, PrintWritesTheTablesText) {
    h.log();
    sounds().print();
    EXPECT_EQ(h.log().count("\"nameID\": \"greetings\"", toy::LogLevel::Info), 1);
}

TEST(MultilanguageSoundsTables, TheModelFolderStandsInAndALanguageBeyondTheTableIsNoClip) {
    // "hi|hola" gives the clip name for language 0, then for language 1. The clips are short
    // generated tones described in JSON, so no audio files are needed.
    const ContentFolder content({
        {"Resources/Model/multilanguage-sounds.json",
         R"({"groupSounds": [{"nameID": "hi", "paths": ["hi|hola"]}]})"},
        {"Resources/Model/MultilangSounds/ENG/hi.json", R"({"tone": {"freq": 660, "duration": 0.05}})"},
        {"Resources/Model/MultilangSounds/SPA/hola.json", R"({"tone": {"freq": 550, "duration": 0.05}})"},
    });
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = content.root()});
    // Stored before Init, because the manager reads the preference when it is made. Portuguese is
    // index 2, while the table covers only 0 and 1.
    h.world().prefs().setInt("LENGUAGE", MultilanguageManager::POR);
    MultilanguageSounds::Init();
    MultilanguageSounds& sounds = *MultilanguageSounds::instance.get();
    EXPECT_EQ(sounds.sourcePath, "Model/");
    // Group "hi", language 1, clip 0: the Spanish clip did load, so the null below comes from the
    // language and not from a missing file.
    ASSERT_NE(sounds.sounds[0][1][0], nullptr);
    EXPECT_EQ(sounds.sounds[0][1][0]->assetName(), "Resources/Model/MultilangSounds/SPA/hola");
    EXPECT_EQ(sounds.getSound("hi", 0), nullptr);
    EXPECT_EQ(h.log().count("group \"hi\" has no clip 0 in language 2", toy::LogLevel::Warning), 1);
}

}  // namespace
