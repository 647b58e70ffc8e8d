/*
 * Turns a frame's raw input into touch notifications. Each update reads the touches, filtered by
 * the subclass's finger test, then the mouse where it stands for a finger. Both paths go through
 * the same screen-to-world step and meet in one dispatch, which calls the slots and events for the
 * phase and then the subclass's listener hook. A position that cannot be placed in the world drops
 * that notification.
 */
#include "input/touch_dispatcher.h"

#include "toy/platform/ad_service.h"

#include "input/touch_handler_interface.h"
#include "toy/core/log.h"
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

void TouchDispatcher::onUpdate() {
    if (!active) return;
    // A full-screen ad covers the game: its touches are the ad's, as on a phone.
    if (const auto* ads = world().findSystem<toy::AdService>(); ads && ads->adOnScreen()) return;
    const toy::Input& input = world().input();
    for (const toy::Touch& touch : input.touches()) {
        if (!passesFinger(touch.fingerId)) continue;
        if (auto position = toWorld(touch.position)) dispatch(touch.fingerId, xy(*position), touch.phase);
    }
    // The finger filter is not asked for the mouse, so finger 10 gets through even when a subclass
    // admits only finger 0.
    if (input.mouseIsFinger()) readMouse(input);
}

// The three button tests are independent, so a frame whose input reports both a press and a
// release sends Began and Ended, in that order.
void TouchDispatcher::readMouse(const toy::Input& input) {
    if (input.mouseDown())
        if (auto position = toWorld(input.mousePosition()))
            dispatch(kMouseFingerId, xy(*position), toy::TouchPhase::Began);
    if (input.mouseHeld())
        if (auto position = toWorld(input.mousePosition())) {
            const toy::Vec3 offset = *position - lastTouchPosition;
            // The limit is on the squared distance, so it means 0.00001 world units. An offset of
            // 0.00002 squares to 4e-10 and is Moved; 0.000005 gives 2.5e-11 and is Stationary.
            // Stationary leaves the stored position alone, so slow drift adds up until it counts
            // as a move.
            if (glm::dot(offset, offset) < 1e-10f) {
                dispatch(kMouseFingerId, xy(lastTouchPosition), toy::TouchPhase::Stationary);
            } else {
                lastTouchPosition = *position;
                dispatch(kMouseFingerId, xy(*position), toy::TouchPhase::Moved);
            }
        }
    if (input.mouseUp())
        if (auto position = toWorld(input.mousePosition()))
            dispatch(kMouseFingerId, xy(*position), toy::TouchPhase::Ended);
}

void TouchDispatcher::dispatch(int fingerId, toy::Vec2 position, toy::TouchPhase phase) {
    // Began calls its slot before its event; the other phases invoke events first. For Moved and
    // Stationary the pressed event precedes the specific one, while the pressed slot follows the
    // specific slot.
    switch (phase) {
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
            // Returning instead of breaking also skips the listener hook.
            return;
    }
    notifyListener(phase, fingerId, position);
}

std::optional<toy::Vec3> TouchDispatcher::toWorld(toy::Vec2 screen) {
    std::optional<toy::Vec3> position = world().screenToWorld(screen);
    if (!position && !warnedNoCamera_)
        toy::log::warning(typeName(), ": no main camera to place touches in the world; touches are dropped");
    // The flag follows the latest result: a lost camera logs once instead of on every touch, and a
    // later loss logs again.
    warnedNoCamera_ = !position;
    return position;
}

void TouchDispatcher::SetActive(bool active) { this->active = active; }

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
