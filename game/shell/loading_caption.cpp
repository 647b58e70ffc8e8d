/*
 * Steps a caption through the dotted loading texts, translating each one just before it is shown,
 * so a change of language appears at the next step.
 */
#include "shell/loading_caption.h"

#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_text.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"

std::string LoadingCaption::localized(const toy::UiText& caption, const std::string& text) {
    const Model::MultilanguageManager* manager = Model::MultilanguageManager::instance.get().get();
    // LANG indexes data, so its range is checked first; without a usable language the text stays
    // English.
    if (!manager || manager->LANG < 0 || size_t(manager->LANG) >= manager->data.size()) return text;
    const auto* label = caption.getComponent<Model::MultilanguageText>();
    const auto& texts = manager->data[size_t(manager->LANG)];
    const auto word = texts.find(label ? label->nameID : KEY);
    const std::string english = TEXTS[0];
    // Past this test, with the word "Cargando", "Loading.." keeps what follows its first 7
    // characters and becomes "Cargando..".
    if (word == texts.end() || word->second.empty() || !text.starts_with(english)) return text;
    // The English word with its dots becomes the word of the child's language with the same dots.
    return word->second + text.substr(english.size());
}

toy::Routine LoadingCaption::Cycle(toy::Ref<toy::UiText> caption, std::string owner) {
    if (!caption) {
        toy::log::warning(owner, ": no LoadingText set; the caption does not cycle");
        co_return;
    }
    for (;;) {
        for (const char* text : TEXTS) {
            // Checked on every step because the caption may be destroyed during the wait.
            if (!caption) co_return;
            caption->setText(localized(*caption, text));
            co_await toy::seconds(STEP_TIME);
        }
    }
}
