// GameControllerShipRoom: the ship room behind its door. It opens where the camera stood in
// the hall, gives the camera back that position when left, and closes its selector then.
#pragma once

#include "minigames/rooms/room.h"

class GameControllerShipRoom : public Room {
    TOY_TYPE(GameControllerShipRoom)

public:
    // The first princess.
    void onStart() override;
    void Init() override;
    void Exit() override;
};
