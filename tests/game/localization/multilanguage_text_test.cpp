/*
 * Checks that text labels show the text stored under their key in the current language and follow
 * a change of that language. The fixture loads the "Labels" scene and steps once, which brings the
 * shared manager into being. The tests then switch language through the manager and read the
 * labels back. The manager outlives a scene load, so the chosen language and the list of
 * registered labels are state that carries over from one scene to the next. The last test runs
 * outside the fixture, on a content folder with no texts.
 */
#include "localization/multilanguage_text.h"

#include <gtest/gtest.h>

#include "content_folder.h"
#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "toy/render/text_label.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"
#include "toy/ui/ui_text.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageText;

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/localization/content";

class MultilanguageTextTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the English locale is in force before
    // the harness creates its world. The expected first texts, such as "Hello", depend on it.
    DeviceLocale locale{"en_US.UTF-8"};
    toy::testing::Harness h{{.contentRoot = kContent}};

    void SetUp() override {
        ASSERT_TRUE(h.loadScene("Labels"));
        h.step();
        // The manager appears during the step above, so this check has to follow it, and
        // `manager()` can then dereference the instance in every test of the fixture.
        ASSERT_TRUE(MultilanguageManager::instance.get());
    }
    MultilanguageManager& manager() { return *MultilanguageManager::instance.get(); }
    // Looks the object up by name on each call instead of keeping a pointer, so it still works
    // after a test has loaded the scene a second time.
    std::string title() { return h.world().findObject("Title")->getComponent<toy::UiText>()->text(); }
    std::string sign() { return h.world().findObject("Sign")->getComponent<toy::TextLabel>()->text(); }

    // A world label made in code, showing `nameID` from its first frame on.
    toy::TextLabel& addSign(const std::string& nameID) {
        toy::SceneObject* object = h.world().createObject("Extra");
        auto* label = object->addComponent<toy::TextLabel>();
        // This text stays visible if the key has no entry, which lets a test tell an untouched
        // label from one that was filled in.
        label->setText("as placed");
        object->addComponent<MultilanguageText>()->nameID = nameID;
        h.step();
        return *label;
    }
};

TEST_F(MultilanguageTextTest, LabelsShowTheirKeysTextWithLineBreaksAndFollowLanguageChanges) {
    // The first label made the manager, as nothing in the scene holds one.
    EXPECT_NE(h.world().findObject("[MultilanguageText]"), nullptr);
    EXPECT_EQ(title(), "Hello");
    EXPECT_EQ(sign(), "Hello\nworld");
    EXPECT_EQ(manager().multilanguageTexts.size(), 2u);  // the bare one has no label to drive
    EXPECT_EQ(h.log().count("Bare has no text label", toy::LogLevel::Warning), 1);

    manager().changeLanguage(MultilanguageManager::SPA);
    EXPECT_EQ(title(), "Hola");
    EXPECT_EQ(sign(), "Hola\nmundo");
    EXPECT_EQ(h.world().prefs().getInt("LENGUAGE"), MultilanguageManager::SPA);

    manager().changeLanguage(MultilanguageManager::ENG);
    EXPECT_EQ(title(), "Hello");
    EXPECT_EQ(sign(), "Hello\nworld");
    EXPECT_EQ(h.world().prefs().getInt("LENGUAGE"), MultilanguageManager::ENG);
}

TEST_F(MultilanguageTextTest, DestroyedLabelsLeaveTheManagerAndTheNextScenesLabelsJoinIt) {
    h.world().destroy(h.world().findObject("Sign"));
    h.step();
    // Two labels registered and one was destroyed, so one is left. The language change after it
    // would reach the destroyed label if that were still listed.
    ASSERT_EQ(manager().multilanguageTexts.size(), 1u);
    manager().changeLanguage(MultilanguageManager::SPA);
    EXPECT_EQ(title(), "Hola");

    // The new scene's labels start in the language chosen before.
    ASSERT_TRUE(h.loadScene("Labels"));
    h.step();
    EXPECT_EQ(manager().multilanguageTexts.size(), 2u);
    EXPECT_EQ(title(), "Hola");
    EXPECT_EQ(sign(), "Hola\nmundo");
}

TEST_F(MultilanguageTextTest, AKeyMissingInALanguageLeavesTheLabelAsItWasWithOneWarning) {
    toy::TextLabel& english = addSign("only_english");
    EXPECT_EQ(english.text(), "Only in English");
    manager().changeLanguage(MultilanguageManager::SPA);
    EXPECT_EQ(english.text(), "Only in English");
    EXPECT_EQ(title(), "Hola");
    // The label was filled in English first, so the one warning comes from the switch to Spanish,
    // whose number in the message is 1.
    EXPECT_EQ(h.log().count("no text \"only_english\" in language 1", toy::LogLevel::Warning), 1);

    toy::TextLabel& unknown = addSign("nope");
    EXPECT_EQ(unknown.text(), "as placed");
}

TEST(MultilanguageTextWithoutTexts, ALabelKeepsItsTextWhenThereAreNoTextFiles) {
    // The folder and the locale are declared before the harness, so they are destroyed after it
    // and last as long as the world that uses them.
    const ContentFolder content({});
    DeviceLocale locale("en_US.UTF-8");
    toy::testing::Harness h({.contentRoot = content.root()});
    toy::SceneObject* object = h.world().createObject("Sign");
    auto* label = object->addComponent<toy::TextLabel>();
    label->setText("as placed");
    object->addComponent<MultilanguageText>()->nameID = "title";
    h.step();
    EXPECT_EQ(label->text(), "as placed");
    EXPECT_EQ(h.log().count("multilanguage-text", toy::LogLevel::Error), 1);
    // The manager exists even without texts, and changing the language must leave the label alone
    // in that state too.
    MultilanguageManager::instance.get()->changeLanguage(MultilanguageManager::ENG);
    EXPECT_EQ(label->text(), "as placed");
}

}  // namespace
