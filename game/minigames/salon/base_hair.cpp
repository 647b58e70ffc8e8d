/*
 * Registers BaseHair in the type registry and does nothing else.
 */
#include "minigames/salon/base_hair.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(BaseHair);
