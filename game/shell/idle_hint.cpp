/*
 * Measures the time since the last touch each frame and, once it reaches the delay, switches a
 * hand object on and moves it along a looping tap or drag path. The touch callbacks all end in
 * touched(), which restarts the wait and hides the hand. Switching goes through show(), so the
 * flag and the hand's active state change together.
 */
#include "shell/idle_hint.h"

#include <cmath>

#include "toy/core/log.h"
#include "toy/input/object_locator.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(IdleHint);

namespace {

// How far the hand lifts from the target between two taps.
constexpr float kTapLift = 0.35f;

}  // namespace

void IdleHint::describe(toy::Describe& d) {
    d.field("delay", delay)
        .field("hand", hand)
        .field("target", target)
        .field("dragTo", dragTo)
        .field("tipOffset", tipOffset);
}

void IdleHint::onCreate() {
    if (!hand || !target)
        toy::log::warning("IdleHint on '", object().path(), "': no hand or no target; no hint is shown");
    lastTouch = world().time();
    show(false);
}

void IdleHint::onUpdate() {
    const float now = world().time();
    if (!showing && now - lastTouch >= delay) {
        show(true);
        // Zero of the path's clock, so the hand begins on the target and not midway through a
        // loop.
        shownAt = now;
    }
    if (showing && hand && target) {
        toy::Transform& t = hand->transform();
        const toy::Vec2 at = pointAt(now - shownAt) - tipOffset;
        t.setPosition({at, t.position().z});
    }
}

toy::Vec2 IdleHint::fingertip() const {
    if (!hand) return {0, 0};
    return toy::Vec2(hand->transform().position()) + tipOffset;
}

toy::Vec2 IdleHint::placeOf(const toy::Transform& t) const {
    // A UI element sits where its canvas lays it out; anything else at its world position.
    if (const auto rect = toy::ObjectLocator::uiScreenRect(t))
        if (const auto at = world().screenToWorld(rect->center())) return toy::Vec2(*at);
    return toy::Vec2(t.position());
}

// Dereferences target unchecked, so a caller must test it first, as onUpdate does.
toy::Vec2 IdleHint::pointAt(float seconds) const {
    const toy::Vec2 from = placeOf(*target);
    if (dragTo) {
        // One loop lasts 1.2 + 0.5 = 1.7 s: at 0.6 s t is 0.5, halfway; at 1.5 s the ratio 1.25 is
        // cut to 1, so the hand rests on dragTo until the loop restarts.
        const float t = std::min(std::fmod(seconds, DRAG_TIME + DRAG_PAUSE) / DRAG_TIME, 1.0f);
        const float eased = t * t * (3 - 2 * t);
        return glm::mix(from, placeOf(*dragTo), eased);
    }
    // Lifted, then down on the target, TAP_RATE times a second.
    const float lift = std::abs(std::sin(seconds * TAP_RATE * 3.14159265f));
    return from + toy::Vec2(0, kTapLift * lift);
}

void IdleHint::touched() {
    lastTouch = world().time();
    if (showing) show(false);
}

void IdleHint::show(bool shown) {
    // Without a hand or a target the flag stays false, even when onUpdate asks again each frame.
    showing = shown && hand && target;
    if (hand) hand->setActive(showing);
}

void IdleHint::onTouchBegan(int, toy::Vec2) { touched(); }
void IdleHint::ontouchStationary(int, toy::Vec2) { touched(); }
void IdleHint::onTouchMoved(int, toy::Vec2) { touched(); }
void IdleHint::onTouchEnded(int, toy::Vec2) { touched(); }
void IdleHint::onTouchPressed(int, toy::Vec2) { touched(); }
