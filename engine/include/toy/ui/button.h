// Button: a UI element that invokes onClick when it is clicked (pressed and released on
// it without a drag). Its target graphic (the graphic on its own object unless one is
// set) shows its state by a tint: normal, highlighted (a pointer over it), pressed, and
// disabled while it is not interactable; a button that is not interactable ignores pointers.
#pragma once

#include "toy/core/color.h"
#include "toy/scene/event.h"
#include "toy/ui/graphic.h"

namespace toy {

class Button : public UiBehaviour {
    TOY_TYPE(Button)

public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }

    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void onEnable() override;
    void onDisable() override;
    void onUiPointerDown(const PointerEvent& e) override;
    void onUiPointerUp(const PointerEvent& e) override;
    void onUiPointerEnter(const PointerEvent& e) override;
    void onUiPointerExit(const PointerEvent& e) override;
    void onUiPointerClick(const PointerEvent& e) override;
    void describe(Describe& d) override;

private:
    void showState();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Ref<Graphic> tinted_;  // the graphic the last tint went to
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace toy
