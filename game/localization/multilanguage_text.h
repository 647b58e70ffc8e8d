// MultilanguageText: makes the text of its scene object (the UI label, else the world-space
// label, else the small word of a drawn picture: a sprite or UI image drawn from a shape
// with a label) show the text of `nameID` in the current language, and follow language
// changes. It registers with the manager before its first frame (making the manager first
// if the run has none yet) and leaves it when destroyed.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"
#include "toy/scene/component.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"

namespace Model {

class MultilanguageText : public toy::Behaviour {
    TOY_TYPE(MultilanguageText)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onDestroy() override;

    // Shows `text` with every backslash-n pair turned into a line break.
    void updateText(const std::string& text);
    // Takes `key` as its text key and shows that text now (for labels whose text code
    // chooses, such as a song's name).
    void showKey(const std::string& key);

    // What the label shows now (for a picture, its small word).
    std::string shownText() const;

    std::string nameID;
    // A toy::UiText, a toy::TextLabel, or a toy::SpriteRenderer or toy::UiImage whose
    // sprite is a shape with a label.
    toy::Ref<toy::Component> text;

private:
    bool findText();
};

}  // namespace Model
