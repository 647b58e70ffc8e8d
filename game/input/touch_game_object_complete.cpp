/*
 * Only registers TouchGameObjectComplete with the engine's type registry.
 */
#include "input/touch_game_object_complete.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(TouchGameObjectComplete);
