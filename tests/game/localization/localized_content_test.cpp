// The game's own localized files: every language has every text, string and voice clip.
#include <gtest/gtest.h>

#include <set>

#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_sounds.h"
#include "localization/multilanguage_strings.h"
#include "toy/testing/harness.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageSounds;
using Model::MultilanguageStrings;

class LocalizedContentTest : public ::testing::Test {
protected:
    // Declared before the harness so that the language is set when the world starts, and restored
    // only after the world is gone.
    DeviceLocale locale{"en_US.UTF-8"};
    toy::testing::Harness h;  // the game's content

    void SetUp() override {
        // Runs for every test, so the log each one reads already holds whatever loading the tables
        // reported.
        MultilanguageStrings::Init();
        MultilanguageSounds::Init();
        ASSERT_TRUE(MultilanguageManager::instance.get());
    }
    MultilanguageManager& manager() { return *MultilanguageManager::instance.get(); }
};

TEST_F(LocalizedContentTest, LoadsWithoutAWarning) {
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
    EXPECT_EQ(MultilanguageSounds::instance.get()->sourcePath, "Game/");
}

TEST_F(LocalizedContentTest, EveryLanguageHasTheSameTextKeys) {
    ASSERT_EQ(manager().data.size(), 3u);  // English, Spanish, Portuguese
    for (size_t lang = 1; lang < manager().data.size(); ++lang) {
        // Equal sizes plus every key of language 0 being present make the key sets equal. Without
        // the size check, a key that only another language has would go unnoticed.
        ASSERT_EQ(manager().data[lang].size(), manager().data[0].size()) << lang;
        for (const auto& [key, text] : manager().data[0]) {
            EXPECT_TRUE(manager().data[lang].contains(key)) << key << " in " << lang;
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}

TEST_F(LocalizedContentTest, TheParentalGateHasNineDistinctNumberWordsInEachLanguage) {
    MultilanguageStrings& strings = *MultilanguageStrings::instance.get();
    ASSERT_EQ(strings.json.laguages.size(), manager().data.size());
    // Indexed by language, so the order must be that of the text data, and a further language
    // needs a further word here.
    const char* three[] = {"three", "tres", "três"};
    for (int lang = 0; lang < int(manager().data.size()); ++lang) {
        manager().changeLanguage(lang);
        std::set<std::string> words;
        // The set drops repeats, so nine entries mean nine different words for digits 0 to 8. One
        // missing text would still count as an entry, the empty string, which is why that is
        // looked for separately.
        for (int digit = 0; digit < 9; ++digit) words.insert(strings.getText("numbers", digit));
        EXPECT_EQ(words.size(), 9u) << lang;
        EXPECT_FALSE(words.contains("")) << lang;
        EXPECT_EQ(strings.getText("numbers", 3), three[lang]);
    }
    // Failed lookups log a warning, so this also covers the calls to getText above.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

TEST_F(LocalizedContentTest, EveryInstructionHasAShortVoiceClipInEachVoicedLanguage) {
    MultilanguageSounds& sounds = *MultilanguageSounds::instance.get();
    // Goes by the languages of the sound table, not those of the text data, because a language may
    // have texts without voice clips.
    for (int lang = 0; lang < int(sounds.languages.size()); ++lang) {
        manager().changeLanguage(lang);
        for (int clip : {MultilanguageSounds::AUDIO_INST_CORRECT, MultilanguageSounds::AUDIO_INST_TRY_AGAIN,
                         MultilanguageSounds::AUDIO_INST_WELCOME}) {
            const auto sound = sounds.getSound("instructions", clip);
            // Has to stop the test on null, because the next lines read the clip.
            ASSERT_NE(sound, nullptr) << lang << " " << clip;
            // The bounds, in seconds, catch a clip that is practically empty or too long for a
            // short instruction.
            EXPECT_GT(sound->length(), 0.2f) << sound->assetName();
            EXPECT_LT(sound->length(), 2.0f) << sound->assetName();
        }
    }
    // The two languages speak differently.
    EXPECT_NE(sounds.sounds[0][0][0], sounds.sounds[0][1][0]);
}

}  // namespace
