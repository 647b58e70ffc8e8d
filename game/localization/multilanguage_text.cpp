/*
 * Finds one component on the object that can carry words, keeps it in `text`, and writes
 * translated strings into it. onStart and showKey both look that component up, call the manager's
 * Init, then hand `this` to the manager; updateText does the writing and is not called from here.
 * Labels take the string directly, while a picture is replaced by a newly drawn sprite, so
 * updateText and shownText check the component's type on each call.
 */
#include "localization/multilanguage_text.h"

#include "localization/multilanguage_manager.h"
#include "toy/core/log.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

TOY_REGISTER(Model::MultilanguageText);

namespace Model {
namespace {

const toy::Shape* labelledShape(const std::shared_ptr<toy::Sprite>& sprite) {
    if (!sprite || !sprite->shape() || sprite->shape()->label.empty()) return nullptr;
    return &*sprite->shape();
}

// The same picture drawn again with another small word, at the resolution it had.
std::shared_ptr<toy::Sprite> relabelled(const std::shared_ptr<toy::Sprite>& sprite,
                                        const std::string& label) {
    // Editing a copy leaves the shared sprite with its old word. Sprite and shape are dereferenced
    // untested, so callers check labelledShape first.
    toy::Shape shape = *sprite->shape();
    if (shape.label == label) return sprite;
    shape.label = label;
    const auto& texture = sprite->texture();
    // A texture 200 pixels wide on a sprite 2 units wide gives 100. The width test also prevents a
    // division by zero.
    const float pixelsPerUnit = texture && sprite->size().x > 0 ? float(texture->width()) / sprite->size().x
                                                                : toy::Sprite::kDefaultPixelsPerUnit;
    return toy::Sprite::fromShape(std::move(shape), pixelsPerUnit, sprite->pivot());
}

}  // namespace

void MultilanguageText::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("nameID", nameID);
}

bool MultilanguageText::findText() {
    // A component already held in `text` wins over the search.
    if (text) return true;
    if (auto* ui = getComponent<toy::UiText>())
        text = ui;
    else if (auto* label = getComponent<toy::TextLabel>())
        text = label;
    else if (auto* sprite = getComponent<toy::SpriteRenderer>(); sprite && labelledShape(sprite->sprite()))
        text = sprite;
    else if (auto* image = getComponent<toy::UiImage>(); image && labelledShape(image->sprite()))
        text = image;
    return bool(text);
}

void MultilanguageText::onStart() {
    if (!findText()) {
        toy::log::warning("MultilanguageText \"", nameID, "\": ", object().name(), " has no text label");
        return;
    }
    MultilanguageManager::Init();
    MultilanguageManager* manager = MultilanguageManager::instance.get().get();
    if (!manager) {
        toy::log::warning("MultilanguageText \"", nameID, "\": there is no MultilanguageManager");
        return;
    }
    manager->addMultilanguageText(this);
}

void MultilanguageText::onDestroy() {
    // Init is not called here, so destroying a text does not create a manager just to leave it. An
    // object that found no label in onStart also gets here without having been added by it.
    if (MultilanguageManager* manager = MultilanguageManager::instance.get().get())
        manager->removeMultilanguageText(this);
}

void MultilanguageText::updateText(const std::string& value) {
    std::string shown;
    shown.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The bounds test leaves a backslash at the very end as it is, and the extra step skips
        // the n. A backslash before another character is copied unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += value[i];
        }
    }
    if (auto* ui = dynamic_cast<toy::UiText*>(text.get()))
        ui->setText(std::move(shown));
    else if (auto* label = dynamic_cast<toy::TextLabel*>(text.get()))
        label->setText(std::move(shown));
    else if (auto* sprite = dynamic_cast<toy::SpriteRenderer*>(text.get());
             sprite && labelledShape(sprite->sprite()))
        sprite->setSprite(relabelled(sprite->sprite(), shown));
    else if (auto* image = dynamic_cast<toy::UiImage*>(text.get()); image && labelledShape(image->sprite()))
        image->setSprite(relabelled(image->sprite(), shown));
}

void MultilanguageText::showKey(const std::string& key) {
    // The key is stored even when no label is found. Otherwise the manager is handed this object
    // again, even if onStart already did so.
    nameID = key;
    if (!findText()) return;
    MultilanguageManager::Init();
    if (MultilanguageManager* manager = MultilanguageManager::instance.get().get()) {
        manager->addMultilanguageText(this);
    }
}

std::string MultilanguageText::shownText() const {
    if (auto* ui = dynamic_cast<const toy::UiText*>(text.get())) return ui->text();
    if (auto* label = dynamic_cast<const toy::TextLabel*>(text.get())) return label->text();
    if (auto* sprite = dynamic_cast<const toy::SpriteRenderer*>(text.get());
        sprite && labelledShape(sprite->sprite()))
        return sprite->sprite()->shape()->label;
    if (auto* image = dynamic_cast<const toy::UiImage*>(text.get()); image && labelledShape(image->sprite()))
        return image->sprite()->shape()->label;
    // Reached when `text` is unset or the picture has no labelled shape.
    return "";
}

}  // namespace Model
