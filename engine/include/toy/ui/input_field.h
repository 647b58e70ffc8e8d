// Input field: a UI element the child types into. A tap focuses it, a press elsewhere ends
// the editing; meanwhile the frame's typed text goes in. text() is the value the code reads,
// setText() replaces or clears it; it shows in the text component (with a blinking caret
// while focused), and the placeholder object shows while it is empty.
#pragma once

#include <string>

#include "toy/scene/event.h"
#include "toy/ui/ui_behaviour.h"

namespace toy {

class UiText;

class InputField : public UiBehaviour {
    TOY_TYPE(InputField)

public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void clear() { setText(""); }
    UiText* textComponent() const;
    void setTextComponent(UiText* text);
    SceneObject* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(SceneObject* placeholder);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit) { characterLimit_ = limit; }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine) { multiLine_ = multiLine; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    // Typing adds characters (control characters are dropped, at most characterLimit when
    // that is above 0); backspace takes off the last one; return ends the editing, or
    // starts a new line when multiLine. Ending it invokes onEndEdit.
    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onUiPointerClick(const PointerEvent& e) override;
    void describe(Describe& d) override;

private:
    void type(const std::string& typed);
    void backspace();
    void show();

    std::string text_;
    Ref<UiText> textComponent_;
    Ref<SceneObject> placeholder_;
    int characterLimit_ = 0;
    bool multiLine_ = false;
    bool interactable_ = true;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace toy
