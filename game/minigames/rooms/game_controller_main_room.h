// GameControllerMainRoom: the hall the doll house opens in. Shown, its doors are closed,
// the camera stands at the middle and cannot be dragged; left, the camera can be again.
#pragma once

#include <vector>

#include "minigames/rooms/room.h"

class GameControllerMainRoom : public Room {
    TOY_TYPE(GameControllerMainRoom)

public:
    void describe(toy::Describe& d) override;
    void Init() override;
    void Exit() override;

    // Child 0 of each door is its closed look, child 1 its open look.
    std::vector<toy::Ref<toy::Transform>> doors;
};
