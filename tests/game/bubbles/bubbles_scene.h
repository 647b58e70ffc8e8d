// The game's ice-bubble scene in a headless run (1280 x 720, seen through its camera),
// with the few handles its tests look at: the princess's animation, the field's rows
// and bubbles, the waiting ball, and screen points of world points for taps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/bubbles/game_controller_ice_bubbles.h"
#include "minigames/bubbles/lanzar_hueso.h"
#include "minigames/bubbles/spawn_filas.h"
#include "toy/testing/harness.h"

namespace bubbles_test {

class BubblesScene {
public:
    explicit BubblesScene(uint64_t seed = 1);

    toy::World& world() { return h.world(); }
    GameControllerIceBubbles& controller();
    SpawnFilas& field();
    std::string princessAnimation();
    bool snoring();
    // The ball waiting under the spawner; null while there is none.
    LanzarHueso* waitingBall();
    std::vector<toy::SceneObject*> hangingBubbles();

    toy::Vec2 screenOf(toy::Vec2 world);
    toy::Vec2 screenOf(const toy::SceneObject& object);
    void tapWorld(toy::Vec2 p) { h.tap(screenOf(p)); }

    toy::testing::Harness h;
};

}  // namespace bubbles_test
