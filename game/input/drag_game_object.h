// DragGameObject: drags its scene object with the one finger that landed on it, pivot under
// the finger (`Pivot`) or at the grab offset (`Delta`). With a 2D rigid body it moves through
// the body, held still and unturned, and on release gets its body type back and reports the
// finger's last velocity. Subclasses call the base operation first, then look at isTouch().
#pragma once

#include "input/drag_follower.h"

class DragGameObject : public DragFollower {
    TOY_TYPE(DragGameObject)

public:
    void describe(toy::Describe& d) override;
    // Registers first, then takes the rigid body and its body type.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
};
