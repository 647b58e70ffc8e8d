// Rect mask: the graphics below this element are drawn, and hit by pointers, only inside
// its rectangle (its box in the world), as a scroll view's window needs. Masks nest.
#pragma once

#include "toy/ui/ui_behaviour.h"

namespace toy {

class RectMask : public UiBehaviour {
    TOY_TYPE(RectMask)

public:
    bool receivesPointer() const override { return false; }
};

}  // namespace toy
