/*
 * Registers GameData as a scene type; its settings are compile-time constants.
 */
#include "shell/game_data.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(GameData);
