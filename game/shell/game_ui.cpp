/*
 * Makes GameUI known to the type registry, which is all it needs.
 */
#include "shell/game_ui.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(GameUI);
