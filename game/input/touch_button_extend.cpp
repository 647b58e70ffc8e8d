/*
 * Two independent press sources, the UI pointer and the collider pointer, each set their own flag
 * and fire the shared began and ended events; the frame update turns the flags into held events.
 */
#include "input/touch_button_extend.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void TouchButtonExtend::describe(toy::Describe& d) {
    d.field("onPressed", onPressed).field("onPressBegan", onPressBegan).field("onPressEnded", onPressEnded);
}

void TouchButtonExtend::onUpdate() {
    if (pressed) onPressed.invoke();
    if (istouching) onPressed.invoke();
}

void TouchButtonExtend::onDisable() {
    pressed = false;
    istouching = false;
}

void TouchButtonExtend::onUiPointerDown(const toy::PointerEvent&) {
    pressed = true;
    onPressBegan.invoke();
}

void TouchButtonExtend::onUiPointerUp(const toy::PointerEvent&) { endUiPress(); }
void TouchButtonExtend::onUiPointerExit(const toy::PointerEvent&) { endUiPress(); }

void TouchButtonExtend::endUiPress() {
    // Leaving and lifting both arrive here; the cleared flag makes the second do nothing, so down,
    // exit, up gives one onPressEnded.
    if (!pressed) return;
    pressed = false;
    onPressEnded.invoke();
}

void TouchButtonExtend::onPointerDown() {
    istouching = true;
    onPressBegan.invoke();
}

void TouchButtonExtend::onPointerUp() {
    istouching = false;
    onPressEnded.invoke();
}

TOY_REGISTER(TouchButtonExtend);
