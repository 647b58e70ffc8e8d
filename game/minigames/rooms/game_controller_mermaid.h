// GameControllerMermaid: the doll house's controller; it changes rooms. SelectRoom(k) opens
// door k and shows the room behind it, SelectRoom(0) goes back to the hall: behind a white
// fade (0.5 s in, the swap, 0.5 s out) during which no touch is dispatched and further
// changes are ignored. The home button shows in the hall only; without `btnHome` set, the
// frame's "scene-home-btn" is used. `currentRoom` lasts the whole run.
#pragma once

#include <vector>

#include "minigames/rooms/room.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class GameControllerMermaid : public toy::Behaviour {
    TOY_TYPE(GameControllerMermaid)

public:
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr const char* HOME_BUTTON_NAME = "scene-home-btn";

    static inline toy::RunStatic<int> currentRoom{0};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    void SelectRoom(int room);

    // Index 0 the hall, index k the room behind door k.
    std::vector<toy::Ref<Room>> rooms;
    // doors[k - 1] is door k: child 0 its closed look, child 1 its open look.
    std::vector<toy::Ref<toy::Transform>> doors;
    toy::Ref<toy::SpriteRenderer> whiteFade;
    toy::Ref<toy::SceneObject> btnHome;

private:
    void swapRooms(int leave, int show);
    static void setTouchesActive(bool active);

    bool changing_ = false;
};
