/*
 * Creates the shared plain dispatcher on demand and forwards the base class's notifications to the
 * single direct listener, which is looked up again for each one.
 */
#include "input/touch_handler.h"

#include "input/touch_handler_interface.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void TouchHandler::Init() {
    toy::Ref<TouchHandler>& shared = *instance;
    // A live instance is kept as it is, so repeated calls are harmless; once the reference is
    // empty, the next call builds a new holder object.
    if (shared) return;
    toy::SceneObject* holder = toy::world().createObject("[TouchHandler]");
    shared = holder->addComponent<TouchHandler>();
}

void TouchHandler::describe(toy::Describe& d) {
    d.field("multitouch", multitouch);
    TouchDispatcher::describe(d);
}

void TouchHandler::setTouchHandlerInterface(TouchHandlerInterface* listener) {
    touchHandlerInterface = listener;
}

void TouchHandler::notifyListener(toy::TouchPhase phase, int fingerId, toy::Vec2 position) {
    TouchHandlerInterface* listener = touchHandlerInterface.get();
    if (!listener) return;
    switch (phase) {
        case toy::TouchPhase::Began:
            listener->onTouchBegan(fingerId, position);
            break;
        case toy::TouchPhase::Moved:
            listener->onTouchMoved(fingerId, position);
            break;
        case toy::TouchPhase::Ended:
            listener->onTouchEnded(fingerId, position);
            break;
        // Stationary touches end up here: the direct listener hears nothing of them, nor any
        // pressed call.
        default:
            break;
    }
}

TOY_REGISTER(TouchHandler);
