/*
 * Registers the room type, which adds nothing of its own to LightsRoom.
 */
#include "minigames/rooms/game_controller_kitchen.h"

#include "toy/scene/type_registry.h"

TOY_REGISTER(GameControllerKitchen);
