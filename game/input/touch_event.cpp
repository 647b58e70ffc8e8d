/*
 * Listens to the shared dispatcher and makes a fresh point query at each notification to choose
 * which scene event to fire. `fingerId` works as a held flag: once it is set, presses and ends are
 * judged by where they are, not by which finger they come from.
 */
#include "input/touch_event.h"

#include "input/touch_handler.h"
#include "toy/input/touch_input.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void TouchEvent::describe(toy::Describe& d) {
    d.field("onTouchBegan", onTouchBegan)
        .field("onTouchPressed", onTouchPressed)
        .field("onTouchEnded", onTouchEnded)
        .field("onTouchClick", onTouchClick);
}

void TouchEvent::onStart() {
    // Init comes first because the next line dereferences the shared instance unchecked.
    TouchHandler::Init();
    TouchHandler& handler = **TouchHandler::instance;
    handler.touchBegan.add(this, &TouchEvent::TouchBegan);
    handler.touchPressed.add(this, &TouchEvent::TouchPressed);
    handler.touchEnded.add(this, &TouchEvent::TouchEnded);
    fingerId = -1;
}

void TouchEvent::onDestroy() {
    // The dispatcher may be gone before this object is, hence the test.
    if (TouchHandler* handler = TouchHandler::instance->get()) handler->removeListener(this);
}

void TouchEvent::TouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (fingerId != -1) return;
    if (!hitsOwnName(touchPosition)) return;
    // Listeners of this event still read -1 in `fingerId`.
    onTouchBegan.invoke();
    fingerId = touchFingerId;
}

void TouchEvent::TouchPressed(int, toy::Vec2 touchPosition) {
    if (fingerId == -1) return;
    if (hitsOwnName(touchPosition)) {
        onTouchPressed.invoke();
        return;
    }
    // Sliding off ends the touch without a click; with `fingerId` back at -1, the later lift is
    // ignored.
    onTouchEnded.invoke();
    fingerId = -1;
}

void TouchEvent::TouchEnded(int, toy::Vec2 touchPosition) {
    if (fingerId == -1) return;
    if (!hitsOwnName(touchPosition)) return;
    onTouchEnded.invoke();
    onTouchClick.invoke();
    fingerId = -1;
}

bool TouchEvent::hitsOwnName(toy::Vec2 position) {
    raycastHit2D = world().system<toy::TouchInput>().hitAt(position);
    return raycastHit2D && raycastHit2D.collider->object().name() == object().name();
}

TOY_REGISTER(TouchEvent);
