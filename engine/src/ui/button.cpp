/*
 * Turns pointer notifications and the interactable flag into a tint on one graphic and a click
 * callback. The hooks and setters change state and then call showState, which picks a colour and
 * remembers in tinted_ which graphic received it. That memory lets a later retarget or disable
 * turn the same graphic white again, so one the button no longer drives is not left coloured.
 */
#include "toy/ui/button.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/pointer_event.h"

namespace toy {

Graphic* Button::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) return set;
    return getComponent<Graphic>();
}

void Button::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = tinted_.get()) old->setTint(Color::white());
    targetGraphic_ = graphic;
    showState();
}

void Button::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Without this, a button made interactable again before the pointer lifts would come back in
    // pressedColor.
    if (!interactable_) pressed_ = false;
    showState();
}

void Button::showState() {
    Graphic* graphic = targetGraphic();
    if (Graphic* old = tinted_.get(); old && old != graphic) old->setTint(Color::white());
    tinted_ = graphic;
    if (!graphic) return;
    // The first match wins: disabled, then pressed, then hovered, so a held button under the
    // pointer shows pressedColor.
    if (!interactable_)
        graphic->setTint(disabledColor);
    else if (pressed_)
        graphic->setTint(pressedColor);
    else if (hovered_)
        graphic->setTint(highlightedColor);
    else
        graphic->setTint(normalColor);
}

void Button::onEnable() { showState(); }

void Button::onDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* graphic = tinted_.get()) graphic->setTint(Color::white());
}

void Button::onUiPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    showState();
}

void Button::onUiPointerUp(const PointerEvent&) {
    pressed_ = false;
    showState();
}

void Button::onUiPointerEnter(const PointerEvent&) {
    hovered_ = true;
    showState();
}

void Button::onUiPointerExit(const PointerEvent&) {
    hovered_ = false;
    showState();
}

void Button::onUiPointerClick(const PointerEvent&) {
    if (interactable_) onClick.invoke();
}

void Button::describe(Describe& d) {
    d.field("interactable", interactable_)
        .field("targetGraphic", targetGraphic_)
        .field("normalColor", normalColor)
        .field("highlightedColor", highlightedColor)
        .field("pressedColor", pressedColor)
        .field("disabledColor", disabledColor)
        .field("onClick", onClick);
}

TOY_REGISTER(Button);

}  // namespace toy
