// IdleHint: a hand that shows a child what to do first. When no finger has touched the
// screen for `delay` seconds it appears at `target` and taps on it, or, with `dragTo`, slides
// from `target` to `dragTo` and starts again; the first touch hides it and starts the wait
// anew. It hears touches as one of the minigame dispatcher's listeners and never claims a
// finger. Each minigame configures one in its scene (the `hand` object, usually the prefab
// "shell/IdleHand", and what it points at).
#pragma once

#include "input/touch_handler_interface.h"
#include "toy/core/math.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"

class IdleHint : public TouchHandlerInterface {
    TOY_TYPE(IdleHint)

public:
    // A tap: down and up this many times a second. A drag: the slide's seconds, then a pause.
    static constexpr float TAP_RATE = 1.5f;
    static constexpr float DRAG_TIME = 1.2f;
    static constexpr float DRAG_PAUSE = 0.5f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void ontouchStationary(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) override;

    bool isShowing() const { return showing; }
    // Where the fingertip points now (world units).
    toy::Vec2 fingertip() const;

    float delay = 4;
    toy::Ref<toy::SceneObject> hand;
    toy::Ref<toy::Transform> target;
    toy::Ref<toy::Transform> dragTo;
    // From the hand object's position to its fingertip, in world units.
    toy::Vec2 tipOffset{0, 0.5f};

private:
    void touched();
    void show(bool shown);
    // The fingertip's point at `seconds` into the showing.
    toy::Vec2 pointAt(float seconds) const;
    toy::Vec2 placeOf(const toy::Transform& t) const;

    bool showing = false;
    float lastTouch = 0;
    float shownAt = 0;
};
