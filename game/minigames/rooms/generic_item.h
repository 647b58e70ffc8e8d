// GenericItem: marks a scene object as a doll-house room item. It does nothing itself.
#pragma once

#include "toy/scene/behaviour.h"

class GenericItem : public toy::Behaviour {
    TOY_TYPE(GenericItem)
};
