// GameControllerBedroom: the bedroom behind its door, a room with a light lever (LightsRoom).
#pragma once

#include "minigames/rooms/lights_room.h"

class GameControllerBedroom : public LightsRoom {
    TOY_TYPE(GameControllerBedroom)
};
