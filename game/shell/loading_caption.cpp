#include "shell/loading_caption.h"

#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_text.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"

std::string LoadingCaption::localized(const toy::UiText& caption, const std::string& text) {
    const auto* label = caption.getComponent<Model::MultilanguageText>();
    const Model::MultilanguageManager* manager = Model::MultilanguageManager::instance.get().get();
    if (!label || !manager) return text;
    const std::string word = manager->getText(label->nameID);
    if (word.empty()) return text;
    // The English word with its dots becomes the word of the child's language with the same dots.
    const std::string english = TEXTS[0];
    return text.starts_with(english) ? word + text.substr(english.size()) : text;
}

toy::Routine LoadingCaption::Cycle(toy::Ref<toy::UiText> caption, std::string owner) {
    if (!caption) {
        toy::log::warning(owner, ": no LoadingText set; the caption does not cycle");
        co_return;
    }
    for (;;) {
        for (const char* text : TEXTS) {
            if (!caption) co_return;
            caption->setText(localized(*caption, text));
            co_await toy::seconds(STEP_TIME);
        }
    }
}
