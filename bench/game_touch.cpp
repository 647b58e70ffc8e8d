// Touch dispatch with many listeners: every registered touchable hears every
// touch and decides by itself, so the cost grows with the scene's touchables.
#include <benchmark/benchmark.h>

#include "input/touch_game_object.h"
#include "input/touch_handler_extended.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace {

void BM_TouchDispatchToTouchables(benchmark::State& state) {
    toy::log::setQuiet(true);
    toy::testing::Harness h;
    toy::World& w = h.world();
    toy::SceneObject* cam = w.createObject("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<toy::Camera>();
    TouchHandlerExtended::Init();
    const int listeners = int(state.range(0));
    for (int i = 0; i < listeners; ++i) {
        toy::SceneObject* o = w.createObject("touchable");
        // Rows of 20, one unit apart: object 45 sits at x = 5 - 10 = -5 and y = 2 - 4 = -2.
        o->transform().setPosition({float(i % 20) - 10, float(i / 20) - 4, 0});
        o->addComponent<toy::CircleCollider2D>();
        o->addComponent<TouchGameObject>();
    }
    h.step();
    // The finger goes down before timing starts, so the loop measures moves of a held touch.
    h.touchDown(0, {640, 360});
    h.step();
    float x = 640;
    for (auto _ : state) {
        // Moves 3 pixels a frame and jumps back to 100 once past 1200, so the position changes in
        // every iteration.
        x = x > 1200 ? 100 : x + 3;
        h.touchMove(0, {x, 360});
        h.step();
    }
    // Counts one item per listener per frame, which makes the rates for 50 and 200 listeners
    // directly comparable.
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_TouchDispatchToTouchables)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
