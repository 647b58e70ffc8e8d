// The built game as a child in another country meets it: the device's language on the first
// run (stored under "LENGUAGE"), every caption of every scene shown in it, and a change of
// language applied to every caption on screen at once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_text.h"
#include "toy/render/text_label.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"
#include "toy/ui/ui_text.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageText;

std::string shownText(const MultilanguageText& label) {
    if (auto* ui = dynamic_cast<toy::UiText*>(label.text.get())) return ui->text();
    if (auto* world = dynamic_cast<toy::TextLabel*>(label.text.get())) return world->text();
    return "";
}

// A text as a label shows it: the two characters backslash and n are a line break.
std::string lines(std::string text) {
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

std::vector<std::string> builtScenes() {
    std::ifstream in(std::string(TOY_SOURCE_DIR) + "/content/build.json");
    return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

TEST(LocalizedScenesTest, TheFirstRunTakesTheDevicesLanguageAndKeepsIt) {
    struct Case {
        const char* locale;
        int lang;
    };
    for (const Case& c :
         {Case{"pt_BR.UTF-8", MultilanguageManager::POR}, Case{"es_MX.UTF-8", MultilanguageManager::SPA},
          Case{"fr_FR.UTF-8", MultilanguageManager::ENG}}) {
        SCOPED_TRACE(c.locale);
        DeviceLocale locale{c.locale};
        toy::testing::Harness h;
        ASSERT_TRUE(h.loadScene("Intro"));
        h.step();
        EXPECT_EQ(MultilanguageManager::instance.get()->language(), c.lang);
        EXPECT_EQ(h.world().prefs().getInt(MultilanguageManager::LANG_KEY, -1), c.lang);
    }
}

TEST(LocalizedScenesTest, EveryCaptionOfEveryBuiltSceneFollowsTheLanguage) {
    DeviceLocale locale{"es_ES.UTF-8"};
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("Intro"));
    h.step();
    MultilanguageManager& manager = *MultilanguageManager::instance.get();
    ASSERT_EQ(manager.language(), MultilanguageManager::SPA);
    int captions = 0;
    for (const std::string& scene : builtScenes()) {
        SCOPED_TRACE(scene);
        manager.changeLanguage(MultilanguageManager::SPA);
        ASSERT_TRUE(h.loadScene(scene));
        h.step(2);
        for (MultilanguageText* label : h.world().findAll<MultilanguageText>()) {
            ++captions;
            const std::string english = manager.data[0].at(label->nameID);
            const std::string spanish = manager.data[1].at(label->nameID);
            EXPECT_EQ(shownText(*label), lines(spanish)) << label->nameID;
            manager.changeLanguage(MultilanguageManager::ENG);
            EXPECT_EQ(shownText(*label), lines(english)) << "at once";
            manager.changeLanguage(MultilanguageManager::SPA);
        }
    }
    EXPECT_GE(captions, 25) << "the captions on screen when each scene opens";
    EXPECT_EQ(h.log().count("no text \""), 0) << "every key in every language";
}

}  // namespace
