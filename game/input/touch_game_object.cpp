/*
 * Runs the take and let-go of one finger. `isOutGameObject` says whether the object is free,
 * `actualTouchFingerId` which finger it holds, and the list behind `fingerIds` carries the claims
 * that isFingerClaimed is asked about. All holds start in take and normally end in letGo, which
 * must stay a pair: a claim added by one is given up by the other.
 */
#include "input/touch_game_object.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace {

// A companion may replace its slot from inside the call: call a copy.
void call(const TouchGameObject::TouchEventCallback& slot, int fingerId, toy::Vec2 position) {
    if (!slot) return;
    TouchGameObject::TouchEventCallback callback = slot;
    callback(fingerId, position);
}

}  // namespace

void TouchGameObject::describe(toy::Describe& d) {
    d.field("touchFromOut", touchFromOut)
        .field("onTouched", onTouched)
        .field("offTouched", offTouched)
        .field("forceThroughUI", forceThroughUI);
}

void TouchGameObject::onEnable() {
    isOutGameObject = true;
    isTouching = false;
    actualTouchFingerId = -1;
}

void TouchGameObject::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    // The query runs ahead of the other checks, so `touchOn` is refreshed even by a finger that is
    // then refused.
    if (!queryHitsThis(touchPosition)) return;
    if (!object().activeInHierarchy() || isFingerClaimed(touchFingerId) || !isOutGameObject || isTouching ||
        blockedByUI())
        return;
    // Set only for a finger that began here; one that slides in goes through take with
    // `isTouching` still false.
    isTouching = true;
    take(touchFingerId, touchPosition);
}

void TouchGameObject::onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) {
    if (queryHitsThis(touchPosition)) {
        // Only a free object takes a finger that slides in: one that holds a finger
        // already would lose track of it, and that finger's claim would never go.
        if (!isOutGameObject || isFingerClaimed(touchFingerId) || !touchFromOut || blockedByUI()) return;
        take(touchFingerId, touchPosition);
        return;
    }
    // Only the held finger can let go by sliding off. If finger 0 holds the object and finger 1 is
    // pressed elsewhere, the ids differ and nothing happens.
    if (touchFingerId == actualTouchFingerId && !isOutGameObject) letGo(touchFingerId, touchPosition);
}

void TouchGameObject::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != actualTouchFingerId) return;
    if (isOutGameObject)
        isTouching = false;
    else
        letGo(touchFingerId, touchPosition);
}

void TouchGameObject::onTouchBegan(TouchEventCallback callback) { touchBeganCallback = std::move(callback); }
void TouchGameObject::onTouchEnded(TouchEventCallback callback) { touchEndedCallback = std::move(callback); }
void TouchGameObject::setThroughUI(bool throughUI) { forceThroughUI = throughUI; }

bool TouchGameObject::queryHitsThis(toy::Vec2 touchPosition) {
    touchOn = hitAt(touchPosition);
    // Compares the objects' addresses, so another object with the same name does not count as this
    // one.
    return touchOn && &touchOn.collider->object() == &object();
}

bool TouchGameObject::blockedByUI() { return !forceThroughUI && isPointerOverUIObject(); }

void TouchGameObject::take(int touchFingerId, toy::Vec2 touchPosition) {
    // The object is marked as held and the finger claimed before any callback, so code called from
    // here finds both in place. `actualTouchFingerId` is written only afterwards.
    isOutGameObject = false;
    fingerIds->push_back(touchFingerId);
    onTouched.invoke();
    call(touchBeganCallback, touchFingerId, touchPosition);
    actualTouchFingerId = touchFingerId;
}

void TouchGameObject::letGo(int touchFingerId, toy::Vec2 touchPosition) {
    // Callbacks already see the object as free, but the finger is released after them, since both
    // the slot and releaseFinger still need its id.
    isOutGameObject = true;
    isTouching = false;
    offTouched.invoke();
    call(touchEndedCallback, touchFingerId, touchPosition);
    releaseFinger(actualTouchFingerId);
    actualTouchFingerId = -1;
}

TOY_REGISTER(TouchGameObject);
