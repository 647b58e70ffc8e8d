/*
 * Turns the engine's touch samples into slot calls and events. A sample enters at hear, which
 * drops it or sends it on: a touch finger straight to dispatch if the subclass passes it, a held
 * mouse through hearMouseHeld, which decides for itself between moving and still. Everything ends
 * in dispatch, which fixes the calling order and tells the subclass last. Dropped samples are not
 * replayed, so a listener can get a move or an end with no beginning before it.
 */
#include "input/touch_dispatcher.h"

#include "input/touch_handler_interface.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace {

// A slot may be replaced by the call it makes: call a copy.
void call(const TouchDispatcher::TouchEventCallback& slot, int fingerId, toy::Vec2 position) {
    if (!slot) return;
    TouchDispatcher::TouchEventCallback callback = slot;
    callback(fingerId, position);
}

toy::Vec2 xy(const toy::Vec3& v) { return {v.x, v.y}; }

}  // namespace

void TouchDispatcher::describe(toy::Describe& d) {
    d.field("touchHandlerInterface", touchHandlerInterface)
        .field("lastTouchPosition", lastTouchPosition)
        .field("active", active);
}

void TouchDispatcher::onCreate() {
    // An override of onCreate has to call this one, or the dispatcher hears nothing.
    world().system<toy::TouchInput>().touched.add(this, &TouchDispatcher::hear);
}

// The subscription is already in place before this runs; the flag makes hear ignore samples until
// then.
void TouchDispatcher::onStart() { started_ = true; }

void TouchDispatcher::hear(const toy::TouchSample& sample) {
    if (!started_ || !isActiveAndEnabled() || !active) return;
    if (!sample.mouse) {
        if (passesFinger(sample.fingerId)) dispatch(sample.fingerId, xy(sample.world), sample.phase);
        return;
    }
    // Only held samples touch `lastTouchPosition`. The first one after a press is therefore
    // measured against the previous hold, and usually counts as moved when the press is somewhere
    // new.
    if (sample.phase == toy::TouchPhase::Moved || sample.phase == toy::TouchPhase::Stationary)
        hearMouseHeld(sample);
    else
        dispatch(kMouseFingerId, xy(sample.world), sample.phase);
}

// Still or moving by the world position: the camera may move under a still mouse.
void TouchDispatcher::hearMouseHeld(const toy::TouchSample& sample) {
    const toy::Vec3 offset = sample.world - lastTouchPosition;
    // The squared length is compared, so the limit is 0.00001 world units: an offset of 0.00002
    // gives 4e-10 and counts as moved. The still branch does not store the position, so a slow
    // creep adds up and is reported once it passes the limit.
    if (glm::dot(offset, offset) < 1e-10f) {
        dispatch(kMouseFingerId, xy(lastTouchPosition), toy::TouchPhase::Stationary);
    } else {
        lastTouchPosition = sample.world;
        dispatch(kMouseFingerId, xy(sample.world), toy::TouchPhase::Moved);
    }
}

void TouchDispatcher::dispatch(int fingerId, toy::Vec2 position, toy::TouchPhase phase) {
    switch (phase) {
        // Began is the one phase whose slot runs before its event; in the others the events come
        // first. A held sample gives two notifications, with the pressed event ahead of the
        // specific one but the pressed slot after it.
        case toy::TouchPhase::Began:
            call(touchBeganCallback, fingerId, position);
            touchBegan.invoke(fingerId, position);
            break;
        case toy::TouchPhase::Moved:
            touchPressed.invoke(fingerId, position);
            touchMoved.invoke(fingerId, position);
            call(touchMovedCallback, fingerId, position);
            call(touchPressedCallback, fingerId, position);
            break;
        case toy::TouchPhase::Stationary:
            touchPressed.invoke(fingerId, position);
            touchStationary.invoke(fingerId, position);
            call(touchStationaryCallback, fingerId, position);
            call(touchPressedCallback, fingerId, position);
            break;
        case toy::TouchPhase::Ended:
            touchEnded.invoke(fingerId, position);
            call(touchEndedCallback, fingerId, position);
            break;
        case toy::TouchPhase::Canceled:
            // Returning instead of breaking keeps notifyListener from hearing of a canceled touch
            // too.
            return;
    }
    notifyListener(phase, fingerId, position);
}

void TouchDispatcher::SetActive(bool active) { this->active = active; }

// The single slots carry no owner and are untouched here; whoever filled one must clear it
// separately.
void TouchDispatcher::removeListener(const void* owner) {
    touchBegan.removeAll(owner);
    touchStationary.removeAll(owner);
    touchMoved.removeAll(owner);
    touchEnded.removeAll(owner);
    touchPressed.removeAll(owner);
}

void TouchDispatcher::onTouchBegan(TouchEventCallback callback) { touchBeganCallback = std::move(callback); }
void TouchDispatcher::onTouchStationary(TouchEventCallback callback) {
    touchStationaryCallback = std::move(callback);
}
void TouchDispatcher::onTouchMoved(TouchEventCallback callback) { touchMovedCallback = std::move(callback); }
void TouchDispatcher::onTouchEnded(TouchEventCallback callback) { touchEndedCallback = std::move(callback); }
void TouchDispatcher::onTouchPressed(TouchEventCallback callback) {
    touchPressedCallback = std::move(callback);
}

TOY_REGISTER_ABSTRACT(TouchDispatcher);
