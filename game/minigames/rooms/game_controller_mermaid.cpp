/*
 * Changes rooms one at a time, with changing_ as the lock. SelectRoom takes the lock, stops
 * touches, opens the door and fades to white; swapRooms then swaps the rooms, and the end of its
 * own fade releases lock and touches. Without whiteFade the same steps run at once.
 */
#include "minigames/rooms/game_controller_mermaid.h"

#include "input/touch_handler_extended.h"
#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void GameControllerMermaid::describe(toy::Describe& d) {
    d.field("rooms", rooms)
        .field("doors", doors)
        .field("whiteFade", whiteFade)
        .field("btnHome", btnHome)
        .method("SelectRoom", &GameControllerMermaid::SelectRoom);
}

void GameControllerMermaid::onCreate() { TouchHandlerExtended::Init(); }

void GameControllerMermaid::onStart() {
    if (!btnHome) btnHome = world().findObject(HOME_BUTTON_NAME);
    if (rooms.empty() || !rooms[0]) toy::log::error("GameControllerMermaid: no hall in rooms[0]");
}

void GameControllerMermaid::SelectRoom(int room) {
    if (changing_) return;
    if (room < 0 || room >= int(rooms.size()) || !rooms[room]) {
        toy::log::error("GameControllerMermaid: no room ", room, " among the ", rooms.size());
        return;
    }
    changing_ = true;
    setTouchesActive(false);
    if (btnHome) btnHome->setActive(room == 0);
    // Rooms are entered from the hall, so index 0 is the one to leave. SelectRoom(2) leaves 0 and
    // shows 2, using doors[1]; SelectRoom(0) afterwards leaves 2 and shows 0.
    int leave = 0;
    if (room != 0) {
        const int door = room - 1;
        if (door < int(doors.size()) && doors[door] && doors[door]->childCount() >= 2) {
            doors[door]->child(0)->object().setActive(false);
            doors[door]->child(1)->object().setActive(true);
        }
    } else {
        // Read before currentRoom is overwritten below, or the hall would be told to leave itself.
        leave = *currentRoom;
    }
    currentRoom = room;
    if (!whiteFade) {
        swapRooms(leave, room);
        return;
    }
    // The controller may be gone when the fade ends, so the callback tests this reference before
    // using it.
    toy::Ref<GameControllerMermaid> self = this;
    RoomTools::FadeAlpha(*whiteFade, 1, FADE_SECONDS).onComplete([self, leave, room] {
        if (self) self->swapRooms(leave, room);
    });
}

void GameControllerMermaid::swapRooms(int leave, int show) {
    // Exit comes first because LightsRoom's Exit calls SetOriginCamerPos, which has to happen
    // before the hall's Init moves the camera to the middle.
    if (leave < int(rooms.size()) && rooms[leave]) rooms[leave]->Exit();
    rooms[show]->Init();
    toy::Ref<GameControllerMermaid> self = this;
    auto done = [self] {
        if (!self) return;
        self->changing_ = false;
        setTouchesActive(true);
    };
    if (whiteFade)
        RoomTools::FadeAlpha(*whiteFade, 0, FADE_SECONDS).onComplete(done);
    else
        done();
}

void GameControllerMermaid::setTouchesActive(bool active) {
    if (TouchHandlerExtended* dispatcher = TouchHandlerExtended::instance->get()) dispatcher->active = active;
}

TOY_REGISTER(GameControllerMermaid);
