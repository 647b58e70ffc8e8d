// TouchHandlerInterface: the base of the minigame dispatcher's listeners. Before its first
// frame a listener registers with TouchHandlerExtended.instance and hears every touch; it
// decides itself whether a touch concerns it, and stays registered while disabled.
// `fingerIds`: the run-wide fingers listeners hold; destroying any listener empties it.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

namespace toy {
class TouchInput;
}

class TouchHandlerInterface : public toy::Behaviour {
    TOY_TYPE(TouchHandlerInterface)

public:
    static inline toy::RunStatic<std::vector<int>> fingerIds;

    virtual void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) = 0;
    virtual void ontouchStationary(int touchFingerId, toy::Vec2 touchPosition) = 0;
    virtual void onTouchMoved(int touchFingerId, toy::Vec2 touchPosition) = 0;
    virtual void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) = 0;
    virtual void onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) = 0;

    // Registers with the shared dispatcher; a subclass with start-up work calls this first.
    void onStart() override;
    void onDestroy() override;

    int actualTouchFingerId = -1;
    bool isStarted = false;

protected:
    // The UI-blocking test: a UI element lies under the platform's pointer (the first touch,
    // else the mouse), as the touch input found it this frame.
    bool isPointerOverUIObject();
    // The collider under a touch's world position; the touch input asks physics once per
    // touch for all its listeners.
    toy::RaycastHit2D hitAt(toy::Vec2 touchPosition);
    static bool isFingerClaimed(int fingerId);
    // Takes one claim of the finger out of `fingerIds`.
    static void releaseFinger(int fingerId);

private:
    toy::TouchInput& touchInput();

    toy::TouchInput* touchInput_ = nullptr;
};
