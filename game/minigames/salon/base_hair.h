// BaseHair: an empty marker that content puts on hair objects; it has no fields and does
// nothing each frame.
#pragma once

#include "toy/scene/behaviour.h"

class BaseHair : public toy::Behaviour {
    TOY_TYPE(BaseHair)
};
