/*
 * Registers the room type; its behaviour is inherited whole from LightsRoom.
 */
#include "minigames/rooms/game_controller_bedroom.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(GameControllerBedroom);
