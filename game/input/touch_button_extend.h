// TouchButtonExtend: press, hold and release events for a UI element (UI pointer notifications)
// or a collider (the engine's pointer notifications on it), bound in the scene. onPressBegan
// when a press starts, onPressEnded when it ends (a UI pointer also ends it by leaving), and
// onPressed every frame while held: twice in a frame when the element and the collider are.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"

class TouchButtonExtend : public toy::Behaviour {
    TOY_TYPE(TouchButtonExtend)

public:
    void describe(toy::Describe& d) override;
    void onUpdate() override;
    // A press cannot end while the button is away: it comes back unpressed.
    void onDisable() override;

    void onUiPointerDown(const toy::PointerEvent& e) override;
    void onUiPointerUp(const toy::PointerEvent& e) override;
    void onUiPointerExit(const toy::PointerEvent& e) override;
    void onPointerDown() override;
    void onPointerUp() override;

    // A UI pointer is down on the element.
    bool pressed = false;
    // The pointer is down on the collider.
    bool istouching = false;
    toy::Event<> onPressed;
    toy::Event<> onPressBegan;
    toy::Event<> onPressEnded;

private:
    void endUiPress();
};
