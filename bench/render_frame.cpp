// Drawing cost of a busy frame at 1280x720: 2,000 sprites of four shapes and 50 lines
// of 25 points, through the null backend (the engine's own work: culling, sorting,
// batching, line meshes), SDL's software renderer into memory, and a window (SDL's
// accelerated renderer where there is one; skipped without a video driver).
#include <benchmark/benchmark.h>

#include "render_scene.h"

namespace {

using toy::bench::Backend;

void BM_Draw2000SpritesAnd50Lines(benchmark::State& state) {
    const auto kind = Backend(state.range(0));
    auto backend = toy::bench::makeBackend(kind);
    if (!backend) {
        state.SkipWithError("no video driver for a window");
        return;
    }
    toy::testing::Harness harness(toy::bench::screen720());
    toy::World& world = harness.world();
    auto& renderer = world.system<toy::Renderer>();
    renderer.setBackend(std::move(backend));
    toy::bench::addCamera(world);
    toy::bench::addSprites(world, 2000);
    toy::bench::addLines(world, 50, 25);
    world.step(1 / 60.0f);
    for (auto _ : state) renderer.render(world);
    state.counters["drawCalls"] = renderer.backend().frameStats().drawCalls;
    state.counters["drawn"] = renderer.frameStats().drawn;
}
BENCHMARK(BM_Draw2000SpritesAnd50Lines)
    ->ArgName("backend")
    ->Arg(int(Backend::Null))
    ->Arg(int(Backend::Surface))
    ->Arg(int(Backend::Window))
    ->Unit(benchmark::kMillisecond);

}  // namespace
