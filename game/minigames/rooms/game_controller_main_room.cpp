/*
 * Shows and hides the hall. Init and Exit set the shared flag CameraMotion::canDragCamera to
 * opposite values, so an Init without its Exit would leave the camera locked in the next room.
 */
#include "minigames/rooms/game_controller_main_room.h"

#include "camera/camera_motion.h"
#include "minigames/rooms/room_tools.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void GameControllerMainRoom::describe(toy::Describe& d) {
    Room::describe(d);
    d.field("doors", doors);
}

void GameControllerMainRoom::Init() {
    object().setActive(true);
    CameraMotion::canDragCamera = false;
    for (const toy::Ref<toy::Transform>& door : doors) {
        // A door lacking either look is skipped, since children 0 and 1 are both read below.
        if (!door || door->childCount() < 2) continue;
        door->child(0)->object().setActive(true);
        door->child(1)->object().setActive(false);
    }
    if (toy::Camera* camera = RoomTools::MainCamera(*this)) camera->transform().setPosition({0, 0, -10});
}

void GameControllerMainRoom::Exit() {
    CameraMotion::canDragCamera = true;
    object().setActive(false);
}

TOY_REGISTER(GameControllerMainRoom);
