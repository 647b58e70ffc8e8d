/*
 * Ties a touch listener's life to the shared dispatcher: onStart hands it over and onDestroy takes
 * it out. The helpers put UI and collider questions to the World's touch input, and read or change
 * the static finger list that all listeners share. The dispatcher must exist before a listener
 * starts, since onStart makes a single attempt.
 */
#include "input/touch_handler_interface.h"

#include <algorithm>

#include "input/touch_handler_extended.h"
#include "toy/core/log.h"
#include "toy/input/touch_input.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void TouchHandlerInterface::onStart() {
    toy::Ref<TouchHandlerExtended>& dispatcher = *TouchHandlerExtended::instance;
    if (!dispatcher) {
        toy::log::warning("TouchHandlerInterface: no TouchHandlerExtended to register '", object().path(),
                          "' with; it hears no touches");
        // Leaves before isStarted is set, so the flag keeps its initial false.
        return;
    }
    dispatcher->setTouchHandlerInterface(this);
    isStarted = true;
}

void TouchHandlerInterface::onDestroy() {
    // Every registration goes (the events would drop them once this listener is freed).
    if (toy::Ref<TouchHandlerExtended>& dispatcher = *TouchHandlerExtended::instance)
        dispatcher->removeListener(this);
    // -1 stands for no finger held.
    if (actualTouchFingerId != -1) releaseFinger(actualTouchFingerId);
    fingerIds->clear();
}

bool TouchHandlerInterface::isPointerOverUIObject() { return touchInput().pointerOverUi(); }

toy::RaycastHit2D TouchHandlerInterface::hitAt(toy::Vec2 touchPosition) {
    return touchInput().hitAt(touchPosition);
}

// Asked for in every notification: found once (the World's systems outlive its objects).
toy::TouchInput& TouchHandlerInterface::touchInput() {
    if (!touchInput_) touchInput_ = &world().system<toy::TouchInput>();
    return *touchInput_;
}

bool TouchHandlerInterface::isFingerClaimed(int fingerId) {
    return std::find(fingerIds->begin(), fingerIds->end(), fingerId) != fingerIds->end();
}

void TouchHandlerInterface::releaseFinger(int fingerId) {
    // Only the first match goes: releasing 2 from {2, 5, 2} leaves {5, 2}, and the finger still
    // counts as claimed. An unknown finger changes nothing.
    auto claim = std::find(fingerIds->begin(), fingerIds->end(), fingerId);
    if (claim != fingerIds->end()) fingerIds->erase(claim);
}

TOY_REGISTER_ABSTRACT(TouchHandlerInterface);
