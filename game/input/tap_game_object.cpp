/*
 * Holds just the type's registration; there is no logic to run.
 */
#include "input/tap_game_object.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(TapGameObject);
