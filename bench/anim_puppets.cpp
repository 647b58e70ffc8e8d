// Puppet animation cost: princesses from the content, each playing a looping animation
// while a quarter of them change animation (and so blend) every frame, then the
// AnimationSystem's step of one 60 Hz frame. The budget is 1 ms for 100 puppets.
#include <benchmark/benchmark.h>

#include "toy/anim/animation_system.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace {

void BM_AdvancePuppets(benchmark::State& state) {
    toy::testing::Harness h;
    toy::World& world = h.world();
    auto data = world.assets().load<toy::SkeletonData>("princess");
    const char* names[] = {"idle", "waving", "dance1", "laughing"};
    std::vector<toy::SkeletonAnimation*> puppets;
    for (int i = 0; i < state.range(0); ++i) {
        auto* puppet = world.createObject("Princess")->addComponent<toy::SkeletonAnimation>();
        puppet->setSkeletonData(data);
        puppet->state().setAnimation(0, names[i % 4], true);
        puppets.push_back(puppet);
    }
    auto& system = world.system<toy::AnimationSystem>();
    size_t frame = 0;
    for (auto _ : state) {
        for (size_t i = frame % 4; i < puppets.size(); i += 4)
            puppets[i]->state().setAnimation(0, names[(i + frame) % 4], true);
        system.advance(world, 1.0f / 60.0f);
        ++frame;
    }
    state.counters["bones"] = double(puppets.size() * data->bones().size());
}
BENCHMARK(BM_AdvancePuppets)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
