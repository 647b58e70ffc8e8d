/*
 * Ties a listener's lifetime to the shared dispatcher: registered at start, fully removed at
 * destruction. It also keeps the run-wide list of claimed fingers that stops two listeners from
 * holding the same one.
 */
#include "input/touch_handler_interface.h"

#include <algorithm>

#include "input/touch_handler_extended.h"
#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/ui_events.h"

void TouchHandlerInterface::onStart() {
    toy::Ref<TouchHandlerExtended>& dispatcher = *TouchHandlerExtended::instance;
    // The dispatcher is not created here, so it must exist before this runs; otherwise isStarted
    // stays false.
    if (!dispatcher) {
        toy::log::warning("TouchHandlerInterface: no TouchHandlerExtended to register '", object().path(),
                          "' with; it hears no touches");
        return;
    }
    dispatcher->setTouchHandlerInterface(this);
    isStarted = true;
}

void TouchHandlerInterface::onDestroy() {
    if (toy::Ref<TouchHandlerExtended>& dispatcher = *TouchHandlerExtended::instance) {
        // Every registration goes: an entry left behind would call into a freed listener.
        size_t before;
        // Removes until the count stops falling. With 5 listeners, 2 of them this one, it goes 5,
        // 4, 3, 3 and ends. Counting touchBegan is enough because a registration covers all five
        // events together.
        do {
            before = dispatcher->touchBegan.listenerCount();
            dispatcher->removeTouchHandlerInterface(this);
        } while (dispatcher->touchBegan.listenerCount() < before);
    }
    if (actualTouchFingerId != -1) releaseFinger(actualTouchFingerId);
    fingerIds->clear();
}

bool TouchHandlerInterface::isPointerOverUIObject() {
    // The primary pointer is the platform's pointer: the first touch, else the mouse.
    return world().system<toy::UiEvents>().isPointerOverUi();
}

bool TouchHandlerInterface::isFingerClaimed(int fingerId) {
    return std::find(fingerIds->begin(), fingerIds->end(), fingerId) != fingerIds->end();
}

void TouchHandlerInterface::releaseFinger(int fingerId) {
    auto claim = std::find(fingerIds->begin(), fingerIds->end(), fingerId);
    // Erases one entry at most; a finger without a claim is ignored.
    if (claim != fingerIds->end()) fingerIds->erase(claim);
}

TOY_REGISTER_ABSTRACT(TouchHandlerInterface);
