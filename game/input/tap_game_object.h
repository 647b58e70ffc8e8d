// TapGameObject: a marker that scenes place on tappable objects. It has no behaviour of
// its own; the type exists so that content naming it loads.
#pragma once

#include "toy/scene/behaviour.h"

class TapGameObject : public toy::Behaviour {
    TOY_TYPE(TapGameObject)
};
