/*
 * Turns the frame's finger touches, and the mouse where it counts as a finger, into samples that
 * carry both screen and world positions, and hands them one by one to the listeners of touched.
 * While an ad is on screen no samples are made. Hit tests and the over-UI answer are kept for
 * reuse, the first for one sample, the second for one frame.
 */
#include "toy/input/touch_input.h"

#include "toy/core/log.h"
#include "toy/physics/physics2d.h"
#include "toy/platform/ad_service.h"
#include "toy/scene/world.h"
#include "toy/ui/ui_events.h"

namespace toy {

bool TouchInput::blocked() const {
    if (!World::exists()) return false;
    const auto* ads = World::current().findSystem<AdService>();
    return ads && ads->adOnScreen();
}

TouchInput::Pointer TouchInput::pointer() const {
    Pointer p;
    if (!World::exists() || blocked()) return p;
    World::current().input().primaryPointer(p.screen, p.held);
    return p;
}

std::optional<Vec3> TouchInput::pointerInWorld() const {
    if (!World::exists() || blocked()) return std::nullopt;
    return World::current().screenToWorld(pointer().screen);
}

RaycastHit2D TouchInput::hitAt(Vec2 worldPoint) {
    // Listeners asking about the current sample's own point share one raycast; another point, or a
    // call made outside the delivery, casts anew.
    const bool shared = current_ && Vec2(current_->world) == worldPoint;
    if (shared && currentHit_) return *currentHit_;
    const RaycastHit2D hit = World::current().system<Physics2D>().raycast(worldPoint, {0, 0});
    if (shared) currentHit_ = hit;
    return hit;
}

bool TouchInput::pointerOverUi() {
    World& world = World::current();
    if (overUiFrame_ != world.frameCount()) {
        overUiFrame_ = world.frameCount();
        overUi_ = world.system<UiEvents>().isPointerOverUi();
    }
    return overUi_;
}

void TouchInput::touches(World& world) {
    samples_.clear();
    if (blocked()) return;
    const Input& input = world.input();
    for (const Touch& touch : input.touches()) add(touch.fingerId, touch.phase, touch.position, false);
    if (input.mouseIsFinger()) readMouse(input);
    // Listeners may add samples' worth of work, never samples: the list stays put while handed out.
    for (const TouchSample& sample : samples_) {
        current_ = &sample;
        currentHit_.reset();
        touched.invoke(sample);
    }
    current_ = nullptr;
    currentHit_.reset();
}

void TouchInput::readMouse(const Input& input) {
    const Vec2 at = input.mousePosition();
    // The three tests stand apart, so a click that begins and ends within one frame can give both
    // Began and Ended, in that order.
    if (input.mouseDown()) add(kMouseFingerId, TouchPhase::Began, at, true);
    if (input.mouseHeld()) {
        add(kMouseFingerId, at == lastMouse_ ? TouchPhase::Stationary : TouchPhase::Moved, at, true);
        lastMouse_ = at;
    }
    if (input.mouseUp()) add(kMouseFingerId, TouchPhase::Ended, at, true);
}

void TouchInput::add(int fingerId, TouchPhase phase, Vec2 screen, bool mouse) {
    const std::optional<Vec3> world = World::current().screenToWorld(screen);
    if (!world && !warnedNoCamera_)
        log::warning("TouchInput: no main camera to place touches in the world; touches are dropped");
    // Cleared as soon as a touch can be placed, so the warning comes once for each spell without a
    // camera.
    warnedNoCamera_ = !world;
    if (world) samples_.push_back({fingerId, phase, mouse, screen, *world});
}

}  // namespace toy
