// Frame cost of the scene module: many behaviours with an empty update, loading
// a large scene file, cloning a prefab-sized tree.
#include <benchmark/benchmark.h>

#include <fstream>

#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace {

// The empty body leaves only the engine's own cost of calling each behaviour.
class EmptyUpdate : public toy::Behaviour {
    TOY_TYPE(EmptyUpdate)
public:
    void onUpdate() override {}
};

class Payload : public toy::Behaviour {
    TOY_TYPE(Payload)
public:
    int count = 0;
    float speed = 1;
    toy::Vec3 offset{0, 0, 0};
    toy::Color tint;
    toy::Ref<toy::SceneObject> target;
    // The field names must match the keys writeBigScene() writes for this component.
    void describe(toy::Describe& d) override {
        d.field("count", count)
            .field("speed", speed)
            .field("offset", offset)
            .field("tint", tint)
            .field("target", target);
    }
};

TOY_REGISTER(EmptyUpdate);
TOY_REGISTER(Payload);

void BM_FrameWith10000Behaviours(benchmark::State& state) {
    toy::log::setQuiet(true);
    toy::testing::Harness h;
    for (int i = 0; i < 10000; ++i) h.world().createObject("o")->addComponent<EmptyUpdate>();
    // One step before timing keeps the work of the objects' first frame out of the measurement.
    h.step();
    for (auto _ : state) h.step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

// Returns the content root, not the scene file. The folder name is fixed, so each run overwrites
// the last one's file, and the stream closes on return, which puts the whole text on disk before
// anything loads it.
std::filesystem::path writeBigScene() {
    const auto root = std::filesystem::temp_directory_path() / "toy-bench-content";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream out(root / "scenes" / "Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
        if (i) out << ",";
        // Objects lie in rows of 40 and each targets the next: i = 85 sits at (5, 2) and points to
        // o86, while o999 wraps round to o0. Nearly every reference thus names an object that
        // comes later in the file.
        out << "{\"id\": \"o" << i << "\", \"name\": \"Object " << i << "\", \"position\": [" << i % 40
            << ", " << i / 40 << ", 0], \"components\": [{\"type\": \"Payload\", \"count\": " << i
            << ", \"speed\": 2.5, \"offset\": [1, 2, 3], \"tint\": \"#FF8800\", \"target\": \"o"
            << (i + 1) % 1000 << "\"}]}";
    }
    out << "]}";
    return root;
}

void BM_Load1000ObjectScene(benchmark::State& state) {
    toy::log::setQuiet(true);
    // The file has to exist before the harness is pointed at its folder and the loop loads "Big".
    const auto root = writeBigScene();
    toy::testing::Harness h({.contentRoot = root});
    for (auto _ : state) h.world().scenes().loadNow("Big");
}
BENCHMARK(BM_Load1000ObjectScene)->Unit(benchmark::kMillisecond);

void BM_Clone50ObjectTree(benchmark::State& state) {
    toy::log::setQuiet(true);
    toy::testing::Harness h;
    toy::World& w = h.world();
    toy::SceneObject* root = w.createObject("root");
    root->addComponent<Payload>();
    // 49 parts and the root make the 50 objects; each part's target points back to the root, so
    // the cloned tree holds references into itself.
    for (int i = 0; i < 49; ++i) {
        toy::SceneObject* o = w.createObject("part", &root->transform());
        o->addComponent<Payload>()->target = root;
    }
    root->setActive(false);
    for (auto _ : state) {
        toy::SceneObject* copy = w.instantiate(*root);
        // Removing the copy and stepping the world happen off the clock, so only instantiate() is
        // timed and copies do not pile up between iterations.
        state.PauseTiming();
        w.destroy(copy);
        h.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone50ObjectTree)->Unit(benchmark::kMicrosecond);

}  // namespace
