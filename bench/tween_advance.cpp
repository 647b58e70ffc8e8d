// Tween phase cost: 10,000 position tweens running at once on root objects,
// advanced by one 60 Hz frame. The budget is 1 ms.
#include <benchmark/benchmark.h>

#include "toy/testing/harness.h"
#include "toy/tween/tween_manager.h"

namespace {

void BM_AdvanceMoveTweens(benchmark::State& state) {
    toy::testing::Harness h;
    toy::World& world = h.world();
    auto& tweens = world.system<toy::TweenManager>();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        toy::Transform& t = world.createObject("Item")->transform();
        t.setPosition({float(i % 100), float(i / 100), 0});
        // Endless yoyo: every frame of the run has all of them moving.
        tweens.move(t, {float(i % 100) + 1, float(i / 100) + 2, 0}, 1.5f).setLoops(-1, toy::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.update(1.0f / 60.0f);
    state.counters["tweens"] = double(tweens.activeCount());
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
