// Timelapse: the music studio's song timeline, a listener of the shared touch dispatcher.
// A touch that begins on the timeline's collider (tagged "Finish") inside its range stops
// the song and moves the bar so its front end (the bar's first child) sits under the
// finger, with the cursor on it; moves inside the range drag the bar along; the lift parks
// the cursor and lets the controller play the song from where the bar stands.
#pragma once

#include "input/touch_handler_interface.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class GameControllerMusic;

class Timelapse : public TouchHandlerInterface {
    TOY_TYPE(Timelapse)

public:
    // From the bar's position to its front end, the point under the finger.
    static constexpr float BAR_FRONT_OFFSET = 4.25f;
    // The part of the timeline's left end that the finger cannot reach.
    static constexpr float START_MARGIN = 0.6f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    // Registers with the dispatcher itself, leaving `isStarted` as it is.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void ontouchStationary(int, toy::Vec2) override {}
    void onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchPressed(int, toy::Vec2) override {}

    toy::Ref<GameControllerMusic> gameControllerMusic;
    toy::Ref<toy::Transform> bar;
    toy::Ref<toy::Transform> destBar;
    toy::Ref<toy::Transform> cursor;
    bool isTouch = false;
    toy::Vec2 originPosCursor{0, 0};

private:
    // Strictly between the reachable start and the end marker, both world x.
    bool insideRange(float x) const;
    void moveBarTo(float fingerX);
    // The bar's first child; none (and one warning) when the bar or the child is missing.
    toy::Transform* barFront();

    bool warnedNoFront_ = false;
};
