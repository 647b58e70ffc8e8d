// GameControllerKitchen: the kitchen behind its door, a room with a light lever (LightsRoom).
#pragma once

#include "minigames/rooms/lights_room.h"

class GameControllerKitchen : public LightsRoom {
    TOY_TYPE(GameControllerKitchen)
};
