// TouchEvent: turns touches on its own scene object into scene-bound events, through the
// shared plain TouchHandler. An object counts as its own when it has the same name, so
// every object named alike answers. Began on it takes the finger; any finger pressed off
// it lets go (onTouchEnded); an end on it gives onTouchEnded then onTouchClick.
#pragma once

#include "toy/core/math.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"

class TouchEvent : public toy::Behaviour {
    TOY_TYPE(TouchEvent)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onDestroy() override;

    toy::Event<> onTouchBegan;
    toy::Event<> onTouchPressed;
    toy::Event<> onTouchEnded;
    toy::Event<> onTouchClick;
    // The last point query.
    toy::RaycastHit2D raycastHit2D;
    // The finger followed; -1 for none.
    int fingerId = -1;

private:
    void TouchBegan(int touchFingerId, toy::Vec2 touchPosition);
    void TouchPressed(int touchFingerId, toy::Vec2 touchPosition);
    void TouchEnded(int touchFingerId, toy::Vec2 touchPosition);
    // A point query at `position`: does it hit an object named like this one?
    bool hitsOwnName(toy::Vec2 position);
};
