// UiBehaviour: the base of the behaviours on UI elements (graphics, masks, buttons, input
// fields, scroll views). Its creation gives the object rect data and places it, so that code
// moving a new element at once (a clone put at a world position) counts as a move.
// Subclasses that override onCreate call this one first.
#pragma once

#include "toy/scene/behaviour.h"

namespace toy {

class Canvas;

class UiBehaviour : public Behaviour {
public:
    void onCreate() override;

    // The canvas that draws this element (the outermost one above it), or null.
    Canvas* canvas() const;
    // Whether pointer notifications for a graphic hit below stop at this object. Plain
    // graphics and masks pass them up to the object that handles them.
    virtual bool receivesPointer() const { return true; }
};

}  // namespace toy
