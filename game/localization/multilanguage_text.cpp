/*
 * Ties a label to the manager: onStart() finds the label component and registers, and the manager
 * calls updateText() at once and again after each language change. The label must be found before
 * registering, because the first update arrives during that call.
 */
#include "localization/multilanguage_text.h"

#include "localization/multilanguage_manager.h"
#include "toy/core/log.h"
#include "toy/render/text_label.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/ui_text.h"

TOY_REGISTER(Model::MultilanguageText);

namespace Model {

void MultilanguageText::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("nameID", nameID);
}

void MultilanguageText::onStart() {
    if (auto* ui = getComponent<toy::UiText>())
        text = ui;
    else if (auto* label = getComponent<toy::TextLabel>())
        text = label;
    if (!text) {
        toy::log::warning("MultilanguageText \"", nameID, "\": ", object().name(), " has no text label");
        return;
    }
    // Does nothing if the manager is already loaded; otherwise it makes the instance read on the
    // next line.
    MultilanguageManager::Init();
    MultilanguageManager* manager = MultilanguageManager::instance.get().get();
    if (!manager) {
        toy::log::warning("MultilanguageText \"", nameID, "\": there is no MultilanguageManager");
        return;
    }
    manager->addMultilanguageText(this);
}

// Also fine for a label that never registered, as removal then finds no entry for it.
void MultilanguageText::onDestroy() {
    if (MultilanguageManager* manager = MultilanguageManager::instance.get().get())
        manager->removeMultilanguageText(this);
}

void MultilanguageText::updateText(const std::string& value) {
    std::string shown;
    shown.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The four characters a, backslash, n, b become a, line break, b. A backslash before
        // another character, or at the very end, is copied unchanged; the length test keeps the
        // look ahead inside the string.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += value[i];
        }
    }
    // The casts give null when there is no component, so the text is then dropped without a
    // warning.
    if (auto* ui = dynamic_cast<toy::UiText*>(text.get()))
        ui->setText(std::move(shown));
    else if (auto* label = dynamic_cast<toy::TextLabel*>(text.get()))
        label->setText(std::move(shown));
}

}  // namespace Model
