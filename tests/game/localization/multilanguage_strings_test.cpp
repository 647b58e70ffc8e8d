/*
 * Checks the table of grouped strings: lookup by group name and index in the current language, and
 * what is reported when something is absent. Init loads the table and makes the language manager
 * if there is none yet; getText then reads the strings of whichever language the manager holds.
 * Bad tables and unknown languages are logged as errors when loading, failed lookups as warnings,
 * and in both cases the caller gets an empty string.
 */
#include "localization/multilanguage_strings.h"

#include <gtest/gtest.h>

#include "content_folder.h"
#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageStrings;

// Its strings table is only under Model/.
const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/localization/content";

TEST(MultilanguageStringsTest, LookupsFollowTheCurrentLanguageAtOnce) {
    DeviceLocale locale("es_ES.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    MultilanguageStrings::Init();  // makes the manager too
    ASSERT_TRUE(MultilanguageManager::instance.get());
    MultilanguageStrings& strings = *MultilanguageStrings::instance.get();
    EXPECT_EQ(strings.hashNames, (std::vector<std::string>{"colours", "numbers"}));

    struct Case {
        int lang;
        const char* group;
        int index;
        const char* want;
    };
    // The order switches from Spanish to English and back, so strings kept from the previous
    // language would show up as a wrong word.
    const Case cases[] = {
        {MultilanguageManager::SPA, "numbers", 3, "tres"},  {MultilanguageManager::SPA, "colours", 0, "rojo"},
        {MultilanguageManager::ENG, "numbers", 3, "three"}, {MultilanguageManager::ENG, "numbers", 0, "zero"},
        {MultilanguageManager::ENG, "colours", 1, "blue"},  {MultilanguageManager::SPA, "numbers", 1, "uno"},
    };
    for (const auto& c : cases) {
        MultilanguageManager::instance.get()->changeLanguage(c.lang);
        EXPECT_EQ(strings.getText(c.group, c.index), c.want) << c.lang << " " << c.group << " " << c.index;
        // textData points into the loaded table at the current language's entry. It has moved
        // without a frame step, so a lookup straight after a change is correct.
        EXPECT_EQ(strings.textData, &strings.json.laguages[size_t(c.lang)]);
    }
    // A second Init must keep the existing object; the reference taken above depends on that.
    MultilanguageStrings::Init();
    EXPECT_EQ(MultilanguageStrings::instance.get().get(), &strings);
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

TEST(MultilanguageStringsTest, AnAbsentGroupIndexOrLanguageIsOneWarningAndAnEmptyString) {
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    MultilanguageStrings::Init();
    MultilanguageStrings& strings = *MultilanguageStrings::instance.get();
    struct Case {
        const char* group;
        int index;
        const char* line;
    };
    // "numbers" holds four strings here, 0 to 3, so 4 is the first index past the end. Language 0
    // comes from the English locale.
    const Case cases[] = {
        {"animals", 0, "no group \"animals\" in language 0"},
        {"numbers", 4, "group \"numbers\" has no string 4 in language 0"},
        {"numbers", -1, "group \"numbers\" has no string -1 in language 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strings.getText(c.group, c.index), "") << c.line;
        EXPECT_EQ(h.log().count(c.line, toy::LogLevel::Warning), 1) << c.line;
    }
}

TEST(MultilanguageStringsTest, AStoredLanguageTheTableLacksIsReportedNotACrash) {
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    // Has to be stored before Init, which is when the manager takes its language from the
    // preferences.
    h.world().prefs().setInt("LENGUAGE", 7);
    MultilanguageStrings::Init();
    // The unknown language is reported twice at different levels: an error from Init, then a
    // warning from the lookup.
    EXPECT_EQ(h.log().count("multilanguage-strings has no language 7", toy::LogLevel::Error), 1);
    EXPECT_EQ(MultilanguageStrings::instance.get()->getText("numbers", 1), "");
    EXPECT_EQ(h.log().count("no strings in language 7", toy::LogLevel::Warning), 1);
}

TEST(MultilanguageStringsTest, MissingOrMisshapenTablesAreOneErrorLine) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* line;
    };
    // The last case is valid JSON of the wrong shape, an object where a list of languages is
    // expected. The key must be spelled as the table's own field, laguages, or the case would test
    // a missing key instead.
    const Case cases[] = {
        {"no file", {}, "neither Game/multilanguage-strings nor Model/multilanguage-strings exists"},
        {"broken", {{"Resources/Game/multilanguage-strings.json", "{\"laguages\": ["}}, "is not valid JSON"},
        {"misshapen",
         {{"Resources/Game/multilanguage-strings.json", "{\"laguages\": {\"language\": 1}}"}},
         "Game/multilanguage-strings: "},
    };
    for (const auto& c : cases) {
        const ContentFolder content(c.files);
        DeviceLocale locale("en_US.UTF-8");
        toy::testing::Harness h({.contentRoot = content.root()});
        MultilanguageStrings::Init();
        EXPECT_EQ(h.log().count(c.line, toy::LogLevel::Error), 1) << c.name;
        // The instance exists even when its table failed to load, so callers can ask for texts
        // without checking first.
        EXPECT_EQ(MultilanguageStrings::instance.get()->getText("numbers", 0), "") << c.name;
    }
}

}  // namespace
