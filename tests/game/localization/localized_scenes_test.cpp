// The built game as a child in another country meets it: the device's language on the first
// run (stored under "LENGUAGE"), every caption of every scene shown in it (labels and the
// small words under pictures), a change of language applied to every caption on screen at
// once, and no caption drawn in one language only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "device_locale.h"
#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_strings.h"
#include "localization/multilanguage_text.h"
#include "minigames/calls/mail_controller.h"
#include "toy/anim/video_player.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace {

using Model::MultilanguageManager;
using Model::MultilanguageText;

// A text as a label shows it: the two characters backslash and n are a line break.
std::string lines(std::string text) {
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
}

// The words drawn in a video's pictures: each labelled layer's label and its text key.
std::vector<std::pair<std::string, std::string>> videoLabels(const toy::SceneObject& o) {
    std::vector<std::pair<std::string, std::string>> out;
    if (auto* player = o.getComponent<toy::VideoPlayer>(); player && player->clip())
        for (const toy::VideoClip::Frame& frame : player->clip()->frames())
            for (const toy::VideoClip::Layer& layer : frame.layers)
                if (layer.shape && !layer.shape->label.empty())
                    out.emplace_back(layer.shape->label, layer.labelKey);
    return out;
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
            EXPECT_EQ(label->shownText(), lines(spanish)) << label->nameID;
            manager.changeLanguage(MultilanguageManager::ENG);
            EXPECT_EQ(label->shownText(), lines(english)) << "at once";
            manager.changeLanguage(MultilanguageManager::SPA);
        }
        h.world().forEachObject(true, [&](toy::SceneObject& o) {
            for (const auto& [label, key] : videoLabels(o))
                if (!key.empty()) {
                    ++captions;
                    EXPECT_EQ(label, lines(manager.data[1].at(key))) << o.path() << "'s video: " << key;
                }
            return true;
        });
    }
    EXPECT_GE(captions, 25) << "the captions on screen when each scene opens";
    EXPECT_EQ(h.log().count("no text \""), 0) << "every key in every language";
}

// Words a child sees: two letters or more (a lone letter on a toy block, a note or a symbol
// is a picture in every language).
bool hasWords(const std::string& text) {
    int letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c) || (c == 0xC3 && i + 1 < text.size())) ++letters;
    }
    return letters >= 2;
}

// The captions an object draws: its labels' texts and the small words of its pictures.
std::vector<std::string> drawnWords(const toy::SceneObject& o) {
    std::vector<std::string> words;
    const auto label = [](const std::shared_ptr<toy::Sprite>& sprite) {
        return sprite && sprite->shape() ? sprite->shape()->label : std::string();
    };
    if (auto* ui = o.getComponent<toy::UiText>()) words.push_back(ui->text());
    if (auto* world = o.getComponent<toy::TextLabel>()) words.push_back(world->text());
    if (auto* sprite = o.getComponent<toy::SpriteRenderer>()) words.push_back(label(sprite->sprite()));
    if (auto* image = o.getComponent<toy::UiImage>()) words.push_back(label(image->sprite()));
    std::erase_if(words, [](const std::string& w) { return !hasWords(w); });
    return words;
}

TEST(LocalizedScenesTest, NoBuiltSceneShowsACaptionOutsideTheLocalization) {
    // Words that are the same in every language: the game's name, each language's name in
    // itself, a sleeper's snore, the princesses' names.
    const std::vector<std::string> sameInEveryLanguage = {
        "Logo/Name",          "MenuScreen/Title", "video: Toy Computer",
        "Settings/Language/", "/snore",           "NameTag/Name"};
    // Filled by code from the strings table in the child's language (the test below).
    const std::vector<std::string> fromTheStringsTable = {"MailContent/Mail"};
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("Intro"));
    h.step();
    for (const std::string& scene : builtScenes()) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(h.loadScene(scene));
        h.step(2);
        const auto exempt = [&](const std::string& where) {
            for (const auto* list : {&sameInEveryLanguage, &fromTheStringsTable})
                for (const std::string& part : *list)
                    if (where.find(part) != std::string::npos) return true;
            return false;
        };
        h.world().forEachObject(true, [&](toy::SceneObject& o) {
            for (const auto& [label, key] : videoLabels(o)) {
                const std::string where = scene + "/" + o.path() + " video: " + label;
                if (key.empty() && hasWords(label) && !exempt(where))
                    ADD_FAILURE() << where << ": a label without a text key";
            }
            const std::vector<std::string> words = drawnWords(o);
            if (words.empty() || o.getComponent<MultilanguageText>() || o.path().starts_with("[AdScreen]"))
                return true;
            const std::string where = scene + "/" + o.path();
            if (!exempt(where))
                ADD_FAILURE() << where << " shows \"" << words.front() << "\" without a MultilanguageText";
            return true;
        });
    }
}

TEST(LocalizedScenesTest, TheMailsAreWrittenInTheChildsLanguage) {
    DeviceLocale locale{"pt_BR.UTF-8"};
    toy::testing::Harness h;
    ASSERT_TRUE(h.loadScene("Intro"));
    h.step();
    ASSERT_TRUE(h.loadScene("MgMail"));
    h.step(2);
    Model::MultilanguageStrings::Init();
    auto& strings = *Model::MultilanguageStrings::instance.get();
    std::vector<std::string> portuguese;
    for (int i = 0; i < int(MailController::phrases.size()); ++i) {
        portuguese.push_back(strings.getText(MailController::kPhrasesGroup, i));
        EXPECT_NE(portuguese.back(), MailController::phrases[size_t(i)]) << i;
    }
    auto* mail = h.world().findFirst<MailController>();
    ASSERT_TRUE(mail);
    for (const auto& subject : mail->textsSubjetcs) {
        ASSERT_TRUE(subject);
        const std::string shown = subject->text() + " ";
        EXPECT_TRUE(std::any_of(portuguese.begin(), portuguese.end(),
                                [&](const std::string& p) { return p.starts_with(shown); }))
            << "\"" << shown << "\" begins no Portuguese phrase";
    }
}

}  // namespace
