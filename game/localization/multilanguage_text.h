// MultilanguageText: makes the text label of its scene object (the UI label, or else the
// world-space one) show the text of `nameID` in the current language, and follow language
// changes. It registers with the manager before its first frame (making the manager
// first if the run has none yet) and leaves it when destroyed.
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

    std::string nameID;
    // A toy::UiText or a toy::TextLabel.
    toy::Ref<toy::Component> text;
};

}  // namespace Model
