/*
 * Edits UTF-8 text from the frame's keyboard input while focused, and mirrors it into a label, a
 * caret and a placeholder. Typing and deleting go through setText, which stores the text, shows it
 * and reports the change. Focus is kept both here and in UiEvents: activate claims it there and
 * deactivate gives it up, whether the field or UiEvents starts the change.
 */
#include "toy/ui/input_field.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_text.h"

namespace toy {
namespace {

constexpr int kBackspace = 8;
constexpr int kReturn = 13;
// The caret is on for half of each blink.
constexpr float kBlinkSeconds = 1.0f;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, which this mask picks out.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int codePoints(const std::string& s) {
    int count = 0;
    for (char c : s) count += !continuationByte(c);
    return count;
}

}  // namespace

UiText* InputField::textComponent() const { return textComponent_.get(); }

void InputField::setTextComponent(UiText* text) {
    // show reaches only the current label, so the old one must lose its caret here.
    if (UiText* old = textComponent_.get()) old->setCaretVisible(false);
    textComponent_ = text;
    show();
}

void InputField::setPlaceholder(SceneObject* placeholder) {
    placeholder_ = placeholder;
    show();
}

void InputField::setText(std::string text) {
    // Handlers hear only real changes, and one that sets the same text again does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    show();
    onValueChanged.invoke(text_);
}

void InputField::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) deactivate();
}

void InputField::activate() {
    if (focused_ || !interactable_ || !isActiveAndEnabled()) return;
    // Set before setFocus, which may end another field's edit and run its handlers; a repeated
    // activate from there returns at once.
    focused_ = true;
    focusTime_ = world().time();
    world().system<UiEvents>().setFocus(this);
    show();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared first because setFocus(nullptr) calls deactivate on this field again; otherwise
    // onEndEdit would run twice.
    focused_ = false;
    if (UiEvents* events = world().findSystem<UiEvents>(); events && events->focused() == this)
        events->setFocus(nullptr);
    show();
    onEndEdit.invoke(text_);
}

void InputField::type(const std::string& typed) {
    // Working on a copy gives one onValueChanged for the whole batch rather than one per
    // character.
    std::string text = text_;
    int count = codePoints(text);
    for (size_t i = 0; i < typed.size();) {
        size_t next = i + 1;
        while (next < typed.size() && continuationByte(typed[next])) ++next;
        const bool control = static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7F;
        // A limit of zero or less means no limit. With a limit of 5 and three characters present,
        // typing "abc" adds "ab".
        if (!control && (characterLimit_ <= 0 || count < characterLimit_)) {
            text.append(typed, i, next - i);
            ++count;
        }
        i = next;
    }
    setText(std::move(text));
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to remove a whole character: in "aé", three bytes long,
    // cut goes from 2 to 1 and "a" remains.
    size_t cut = text_.size() - 1;
    while (cut > 0 && continuationByte(text_[cut])) --cut;
    setText(text_.substr(0, cut));
}

void InputField::show() {
    if (UiText* label = textComponent_.get()) {
        label->setText(text_);
        // Measured from the moment of focus, so the caret shows at once: 1.2 seconds in, the
        // remainder 0.2 is on; at 1.7 it is off.
        const bool blinkOn = std::fmod(world().time() - focusTime_, kBlinkSeconds) < kBlinkSeconds / 2;
        label->setCaretVisible(focused_ && blinkOn);
    }
    if (SceneObject* placeholder = placeholder_.get();
        placeholder && placeholder->activeSelf() != text_.empty())
        placeholder->setActive(text_.empty());
}

void InputField::onEnable() { show(); }

void InputField::onDisable() {
    deactivate();
    if (UiText* label = textComponent_.get()) label->setCaretVisible(false);
}

void InputField::onUpdate() {
    if (!focused_) return;
    const Input& input = world().input();
    if (!input.text().empty()) type(input.text());
    for (int key : input.keys()) {
        // Return or a change handler can end the edit midway, and the remaining keys must then
        // leave the text alone.
        if (!focused_) break;
        if (key == kBackspace) backspace();
        if (key == kReturn && multiLine_ && (characterLimit_ <= 0 || codePoints(text_) < characterLimit_))
            setText(text_ + '\n');
        if (key == kReturn && !multiLine_) deactivate();
    }
    show();
}

void InputField::onUiPointerClick(const PointerEvent&) { activate(); }

void InputField::describe(Describe& d) {
    d.field("text", text_)
        .field("textComponent", textComponent_)
        .field("placeholder", placeholder_)
        .field("characterLimit", characterLimit_)
        .field("multiLine", multiLine_)
        .field("interactable", interactable_)
        .field("onValueChanged", onValueChanged)
        .field("onEndEdit", onEndEdit)
        .method("Activate", &InputField::activate)
        .method("Deactivate", &InputField::deactivate)
        .method("Clear", &InputField::clear);
}

TOY_REGISTER(InputField);

}  // namespace toy
