#include "minigames/salon/game_controller_hair_salon.h"

#include "input/touch_handler_extended.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(GameControllerHairSalon);

// The salon relies on the menu's dispatcher; create it here so a direct launch works too.
void GameControllerHairSalon::onCreate() { TouchHandlerExtended::Init(); }
