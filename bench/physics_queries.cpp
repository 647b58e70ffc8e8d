// Query costs: 1,000 point queries over a scene of 400 colliders of all kinds.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "toy/physics/box_collider2d.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/physics/edge_collider2d.h"
#include "toy/physics/physics2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/testing/harness.h"

namespace {

using namespace toy;

void BM_ThousandPointQueries(benchmark::State& state) {
    testing::Harness h;
    World& w = h.world();
    // A fixed seed gives the same colliders and points on every run of a build, so timings can be
    // compared.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-10, 10), y(-6, 6), size(0.3f, 1.5f);
    for (int i = 0; i < 400; ++i) {
        SceneObject* o = w.createObject("thing");
        o->transform().setPosition({x(random), y(random), 0});
        // Makes 100 circles, 100 edges and 200 boxes.
        if (i % 4 == 0)
            o->addComponent<CircleCollider2D>()->setRadius(size(random) / 2);
        else if (i % 4 == 1)
            o->addComponent<EdgeCollider2D>()->setPoints({{0, 0}, {0.5f, 1}, {0, 2}});
        else
            o->addComponent<BoxCollider2D>()->setSize({size(random), size(random)});
        // Multiples of 8 are also multiples of 4, so the 50 kinematic bodies are all circles.
        if (i % 8 == 0) o->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        if (i % 10 == 0) o->setLayer(Physics2D::kIgnoreRaycastLayer);
    }
    // Drawn up front to keep the random source out of the timing.
    std::vector<Vec2> points;
    for (int i = 0; i < 1000; ++i) points.push_back({x(random), y(random)});
    Physics2D& physics = w.system<Physics2D>();
    // Runs once, untimed; the loop below contains queries only.
    physics.physicsStep(w, World::fixedDeltaTime());
    int hits = 0;
    for (auto _ : state) {
        // The zero direction makes the ray a point test, and each point adds at most one hit.
        for (Vec2 p : points) hits += bool(physics.raycast(p, {0, 0}));
        benchmark::DoNotOptimize(hits);
    }
    // The hits pile up over all iterations, hence the division by both: 250 hits per pass gives
    // 0.25.
    state.counters["hit_share"] = double(hits) / (1000.0 * double(state.iterations()));
}
BENCHMARK(BM_ThousandPointQueries)->Unit(benchmark::kMillisecond);

}  // namespace
