// Doll house: the frame cost of the real scene with all three princesses in the bedroom
// while a child carries one of them to and fro, and of the ship room while only its sea
// creatures move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "minigames/rooms/game_controller_mermaid.h"
#include "minigames/rooms/room.h"
#include "toy/render/camera.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace {

using namespace toy;

Vec2 screenOf(Vec3 p) {
    const Vec3 s = Camera::main()->worldToScreenPoint(p);
    return {s.x, s.y};
}

void frames(benchmark::State& state, int room, bool carrying) {
    log::setQuiet(true);
    testing::Harness h;
    if (!h.loadScene("MgRooms")) {
        state.SkipWithError("no MgRooms scene");
        return;
    }
    h.step();
    h.world().findFirst<GameControllerMermaid>()->SelectRoom(room);
    h.stepFor(1.2f);
    Room& shown = *h.world().findFirst<GameControllerMermaid>()->rooms[room];
    for (int i = 0; i < 2; ++i) {
        shown.canTouch = true;
        if (shown.iconsParent->childCount() > 0) shown.SelectPrincess(&shown.iconsParent->child(0)->object());
        h.stepFor(1.2f);
    }
    SceneObject* princess = shown.mermaids[0].get();
    int frame = 0;
    for (auto _ : state) {
        if (carrying) {
            const Vec3 grab = princess->transform().position() + Vec3(0, 2.3f, 0);
            const Vec2 finger = screenOf({4 * std::sin(frame * 0.02f), -2, 0});
            if (frame % 240 == 0)
                h.touchDown(0, screenOf(grab));
            else if (frame % 240 == 200)
                h.touchUp(0, finger);
            else if (frame % 240 < 200)
                h.touchMove(0, finger);
        }
        h.step();
        ++frame;
    }
    log::setQuiet(false);
}

void BM_RoomsBedroomCarryingAPrincess(benchmark::State& state) { frames(state, 1, true); }
void BM_RoomsShipRoomCreaturesOnly(benchmark::State& state) { frames(state, 3, false); }
BENCHMARK(BM_RoomsBedroomCarryingAPrincess)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_RoomsShipRoomCreaturesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
