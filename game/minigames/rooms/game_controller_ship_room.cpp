/*
 * Shows and hides the ship room, calling SetOriginCamerPos on entry and GetOriginCamerPos on
 * leaving, the opposite order to LightsRoom.
 */
#include "minigames/rooms/game_controller_ship_room.h"

#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

void GameControllerShipRoom::onStart() { SpawnFirstPrincess(); }

void GameControllerShipRoom::Init() {
    object().setActive(true);
    showUi(true);
    SetOriginCamerPos();
}

void GameControllerShipRoom::Exit() {
    showUi(false);
    CloseMermaidSelector();
    GetOriginCamerPos();
    object().setActive(false);
}

TOY_REGISTER(GameControllerShipRoom);
