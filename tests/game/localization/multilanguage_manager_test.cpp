/*
 * Runs the language manager in test worlds and checks which language it picks, which texts it
 * returns and what it stores and logs. A test first fixes the device locale, then builds a world
 * over a content folder, and then gets a manager from Init or from a scene. That order matters,
 * because the language is chosen when the manager comes up. The manager is reached through one
 * static instance, and its language index selects the texts and is what the preference "LENGUAGE"
 * holds.
 */
#include "localization/multilanguage_manager.h"

#include <gtest/gtest.h>

#include "content_folder.h"
#include "device_locale.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace {

using Model::MultilanguageManager;
using toy::SystemLanguage;

// Holds two languages, English at index 0 and Spanish at index 1. Tests that need other texts, or
// broken ones, write their own folder instead.
const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/localization/content";

// Looks the instance up again on each call, so it also works after a world has been replaced. It
// dereferences without a null check: call it after Init or after loading a scene that holds a
// manager.
MultilanguageManager& manager() { return *MultilanguageManager::instance.get(); }

// The text goes in unescaped, so a caller can pass child elements or a CDATA section as part of
// the title.
std::string textsXml(const std::string& text) {
    return "<languages><language><title>" + text + "</title></language></languages>";
}

// Each row gets a fresh world with no stored language, so the locale decides. For example pt_BR is
// unlisted by default and gives index 0, but with Portuguese added as the third language it gives
// index 2. LANGUAGE outranks LANG: "es:en" wins over en_US.
TEST(MultilanguageManagerTest, TheFirstRunTakesTheDeviceLanguageAndStoresIt) {
    const std::vector<int> withPortuguese = {int(SystemLanguage::English), int(SystemLanguage::Spanish),
                                             int(SystemLanguage::Portuguese)};
    const std::vector<int> spanishFirst = {int(SystemLanguage::Spanish), int(SystemLanguage::English)};
    struct Case {
        std::map<std::string, std::string> locale;
        std::vector<int> langs;  // empty: the default languages
        int want;
    };
    const Case cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, {}, MultilanguageManager::SPA},
        {{{"LANG", "fr_FR.UTF-8"}}, {}, MultilanguageManager::ENG},
        {{{"LANG", "en_GB.UTF-8"}}, {}, MultilanguageManager::ENG},
        {{{"LANG", "C"}}, {}, MultilanguageManager::ENG},
        {{}, {}, MultilanguageManager::ENG},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "es:en"}}, {}, MultilanguageManager::SPA},
        {{{"LANG", "pt_BR.UTF-8"}}, {}, MultilanguageManager::ENG},
        {{{"LANG", "pt_BR.UTF-8"}}, withPortuguese, MultilanguageManager::POR},
        // The index is the language's place in the list; index 0 is what unlisted ones get.
        {{{"LANG", "en_US.UTF-8"}}, spanishFirst, 1},
        {{{"LANG", "fr_FR.UTF-8"}}, spanishFirst, 0},
    };
    for (const auto& c : cases) {
        // The map is sorted and "LANG" comes before "LANGUAGE", so the label is the LANG value
        // even in the row that sets both.
        const std::string label = c.locale.empty() ? "no locale" : c.locale.begin()->second;
        DeviceLocale locale(c.locale);
        toy::testing::Harness h({.contentRoot = kContent});
        MultilanguageManager::Init(c.langs);
        ASSERT_TRUE(MultilanguageManager::instance.get()) << label;
        EXPECT_EQ(manager().language(), c.want) << label;
        EXPECT_TRUE(h.world().prefs().hasKey("LENGUAGE")) << label;
        // The fallback -1 is no language index, so a missing key cannot pass for a stored 0.
        EXPECT_EQ(h.world().prefs().getInt("LENGUAGE", -1), c.want) << label;
    }
}

// Three runs share one preferences file. The first stores Spanish, the second keeps it on a French
// device and then switches to English, and the third stays English on a Spanish device.
TEST(MultilanguageManagerTest, LaterRunsKeepTheStoredLanguageWhateverTheDeviceSays) {
    // Needed just for its root, where prefs.json lives. It is declared outside the runs so that
    // the same file serves all three.
    const ContentFolder run({});
    const toy::WorldOptions options{.contentRoot = kContent, .prefsFile = run.root() / "prefs.json"};
    const auto play = [&](const char* deviceLocale, const std::function<void()>& act) {
        DeviceLocale locale(deviceLocale);
        // The world ends with each call of play, so the next run learns the language from the file
        // and not from memory.
        toy::World world(options);
        MultilanguageManager::Init();
        act();
        world.step(1.0f / 60);  // preferences are saved at the frame's end
    };
    play("es_ES.UTF-8", [] { EXPECT_EQ(manager().language(), MultilanguageManager::SPA); });
    play("fr_FR.UTF-8", [] {
        EXPECT_EQ(manager().language(), MultilanguageManager::SPA);
        manager().changeLanguage(MultilanguageManager::ENG);
    });
    play("es_ES.UTF-8", [] { EXPECT_EQ(manager().language(), MultilanguageManager::ENG); });
}

// A later Init must neither replace the manager nor its languages, and the object must outlive a
// scene change. Addresses are compared, since a new object of the same name would pass a check by
// name.
TEST(MultilanguageManagerTest, InitMakesOnePersistentManagerOnlyOnItsFirstCall) {
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    MultilanguageManager::Init();
    toy::SceneObject* made = h.world().findObject("[MultilanguageText]");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<MultilanguageManager>(), MultilanguageManager::instance.get());

    // A later call, even with other languages, changes nothing.
    MultilanguageManager::Init({int(SystemLanguage::German), int(SystemLanguage::French)});
    // German and French from the second call must not have reached the list.
    EXPECT_EQ(manager().langs, MultilanguageManager::DEFAULT_LANGS);
    ASSERT_TRUE(h.loadScene("Labels"));
    h.step();
    EXPECT_EQ(h.world().findObject("[MultilanguageText]"), made);
    EXPECT_EQ(h.world().findAll<MultilanguageManager>().size(), 1u);
}

// No Init here: the manager comes from the scene and still picks the device language and loads the
// texts. Loading the same scene again brings a second manager, and the first has to be the one
// that stays.
TEST(MultilanguageManagerTest, AManagerPlacedInAScenePersistsAndASecondOneRemovesItself) {
    DeviceLocale locale("es_ES.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    ASSERT_TRUE(h.loadScene("WithManager"));
    h.step();
    ASSERT_TRUE(MultilanguageManager::instance.get());
    toy::SceneObject& placed = manager().object();
    EXPECT_EQ(placed.name(), "Languages");
    EXPECT_EQ(manager().language(), MultilanguageManager::SPA);
    EXPECT_EQ(manager().getText("title"), "Hola");

    ASSERT_TRUE(h.loadScene("WithManager"));
    h.step();
    EXPECT_EQ(&manager().object(), &placed);
    EXPECT_EQ(h.world().findAll<MultilanguageManager>().size(), 1u);
    // This name belongs to the object that Init makes, so finding none shows that the placed
    // manager is enough by itself.
    EXPECT_EQ(h.world().findObject("[MultilanguageText]"), nullptr);
}

TEST(MultilanguageManagerTest, TextsComeFromTheLanguageElementsInOrder) {
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    MultilanguageManager::Init();
    // The file's "note" element between the languages is not a language.
    ASSERT_EQ(manager().data.size(), 2u);
    // The index follows the order of the language elements, so a counted "note" would shift
    // Spanish from 1 to 2.
    EXPECT_EQ(manager().getText("title"), "Hello");
    // The expected text holds a backslash and the letter n, two characters, so the manager hands
    // out the raw escape.
    EXPECT_EQ(manager().getText("greeting"), "Hello\\nworld");  // a label makes the line break
    EXPECT_EQ(manager().getText("only_english"), "Only in English");
    manager().changeLanguage(MultilanguageManager::SPA);
    EXPECT_EQ(manager().getText("title"), "Hola");
    // Read without a step in between: the preference changes within changeLanguage itself, while
    // the file is written later.
    EXPECT_EQ(h.world().prefs().getInt("LENGUAGE"), MultilanguageManager::SPA);
}

// With both files present the title is "game", so the folders are not merged by the last one read.
// Either file alone is enough.
TEST(MultilanguageManagerTest, TheGameFolderComesFirstAndTheModelFolderStandsIn) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* want;
    };
    const Case cases[] = {
        {"both",
         {{"Resources/Game/multilanguage-text.xml", textsXml("game")},
          {"Resources/Model/multilanguage-text.xml", textsXml("model")}},
         "game"},
        {"model only", {{"Resources/Model/multilanguage-text.xml", textsXml("model")}}, "model"},
        {"game only", {{"Resources/Game/multilanguage-text.xml", textsXml("game")}}, "game"},
    };
    for (const auto& c : cases) {
        const ContentFolder content(c.files);
        DeviceLocale locale("en_US.UTF-8");
        toy::testing::Harness h({.contentRoot = content.root()});
        MultilanguageManager::Init();
        EXPECT_EQ(manager().getText("title"), c.want) << c.name;
        // Falling back to the Model folder is a normal case and must stay silent.
        EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0) << c.name;
    }
}

// The pieces join in document order: "a", "b" from the first child, "c" from the bottom of the
// nest, "d" from CDATA and "e" after it. With 200000 levels, a reader that calls itself once per
// level would be likely to exhaust the stack.
TEST(MultilanguageManagerTest, TextInsideNestedElementsIsReadInOrderHoweverDeep) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<b>";
    deep += "c";
    for (int i = 0; i < 200000; ++i) deep += "</b>";
    const ContentFolder content(
        {{"Resources/Game/multilanguage-text.xml", textsXml("a<i>b</i>" + deep + "<![CDATA[d]]>e")}});
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = content.root()});
    MultilanguageManager::Init();
    EXPECT_EQ(manager().getText("title"), "abcde");
}

// The manager must still come up when its texts cannot be loaded. The failure is one error at load
// time, and the later lookup adds a warning of its own.
TEST(MultilanguageManagerTest, BrokenOrMissingTextsAreOneLineAndEmptyTexts) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* line;
    };
    const Case cases[] = {
        {"no file", {}, "neither Game/multilanguage-text nor Model/multilanguage-text exists"},
        {"broken",
         {{"Resources/Game/multilanguage-text.xml", "<languages><language><title>"}},
         "is not valid XML"},
        {"other root",
         {{"Resources/Model/multilanguage-text.xml", "<texts><language/></texts>"}},
         "Model/multilanguage-text has no root element \"languages\""},
    };
    for (const auto& c : cases) {
        const ContentFolder content(c.files);
        DeviceLocale locale("en_US.UTF-8");
        toy::testing::Harness h({.contentRoot = content.root()});
        MultilanguageManager::Init();
        EXPECT_EQ(h.log().count(c.line, toy::LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(manager().data.empty()) << c.name;
        EXPECT_EQ(manager().getText("title"), "") << c.name;
        // One lookup was made, so one warning is expected, naming both the language and the key.
        EXPECT_EQ(h.log().count("no texts in language 0 for \"title\"", toy::LogLevel::Warning), 1) << c.name;
    }
}

TEST(MultilanguageManagerTest, AMissingKeyOrLanguageIsOneWarningAndChangesNothing) {
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = kContent});
    MultilanguageManager::Init();
    EXPECT_EQ(manager().getText("nope"), "");
    EXPECT_EQ(h.log().count("no text \"nope\" in language 0", toy::LogLevel::Warning), 1);

    // With languages 0 and 1 loaded, 2 is the first index past the end and -1 lies before the
    // start. Both are refused, leaving the current and the stored language at 0.
    for (int lang : {2, -1}) {
        manager().changeLanguage(lang);
        EXPECT_EQ(manager().language(), MultilanguageManager::ENG) << lang;
        EXPECT_EQ(h.world().prefs().getInt("LENGUAGE"), MultilanguageManager::ENG) << lang;
    }
    // The log gathers over the whole test, so the two refused changes add up to two warnings.
    EXPECT_EQ(h.log().count("there are no texts in language", toy::LogLevel::Warning), 2);
}

}  // namespace
