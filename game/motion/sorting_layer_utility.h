// SortingLayerUtility: a marker that scenes carry; it does nothing by itself. It is a
// registered type so that scenes naming it load.
#pragma once

#include "toy/scene/behaviour.h"

class SortingLayerUtility : public toy::Behaviour {
    TOY_TYPE(SortingLayerUtility)
};
