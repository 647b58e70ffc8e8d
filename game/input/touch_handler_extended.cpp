/*
 * Keeps one shared dispatcher alive across scene changes and lets several listeners subscribe to
 * all five events at once. It can be made by Init or be placed in a scene; onCreate settles which
 * one stays.
 */
#include "input/touch_handler_extended.h"

#include "input/touch_handler_interface.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void TouchHandlerExtended::Init() {
    toy::Ref<TouchHandlerExtended>& shared = *instance;
    if (shared) {
        // Asking for the dispatcher also switches it back on if SetActive(false) had silenced it.
        shared->active = true;
        return;
    }
    toy::SceneObject* holder = toy::world().createObject("[TouchHandler]");
    shared = holder->addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::onCreate() {
    TouchDispatcher::onCreate();
    toy::Ref<TouchHandlerExtended>& shared = *instance;
    if (!shared) {
        shared = this;
    } else if (shared != this) {
        // The first one to arrive wins. A later one takes its whole scene object with it,
        // including other components there, and never becomes persistent.
        world().destroy(&object());
        return;
    }
    world().makePersistent(&object());
}

void TouchHandlerExtended::setTouchHandlerInterface(TouchHandlerInterface* listener) {
    touchBegan.add(listener, &TouchHandlerInterface::onTouchBegan);
    touchStationary.add(listener, &TouchHandlerInterface::ontouchStationary);
    touchMoved.add(listener, &TouchHandlerInterface::onTouchMoved);
    touchEnded.add(listener, &TouchHandlerInterface::onTouchEnded);
    touchPressed.add(listener, &TouchHandlerInterface::onTouchPressed);
}

// Must mirror the additions above pair by pair: one left out here would keep calling the listener
// after its removal.
void TouchHandlerExtended::removeTouchHandlerInterface(TouchHandlerInterface* listener) {
    touchBegan.remove(listener, &TouchHandlerInterface::onTouchBegan);
    touchStationary.remove(listener, &TouchHandlerInterface::ontouchStationary);
    touchMoved.remove(listener, &TouchHandlerInterface::onTouchMoved);
    touchEnded.remove(listener, &TouchHandlerInterface::onTouchEnded);
    touchPressed.remove(listener, &TouchHandlerInterface::onTouchPressed);
}

TOY_REGISTER(TouchHandlerExtended);
