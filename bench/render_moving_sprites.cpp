// Moving sprites in a 1280x720 window: every sprite moves (and bounces off the view's
// edges) every frame, and each frame is a whole World step, drawn and shown without
// vsync. BM_MovingSprites gives the median frame for a count; BM_MostMovingSprites
// searches the most sprites whose median frame stays under 16.7 ms. Both need a video
// driver (run under xvfb-run, or with SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "render_scene.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct MovingScene {
    explicit MovingScene(int count) : harness(toy::bench::screen720()) {
        auto backend = toy::bench::makeBackend(toy::bench::Backend::Window);
        if (!backend) return;
        toy::World& world = harness.world();
        world.system<toy::Renderer>().setBackend(std::move(backend));
        toy::bench::addCamera(world);
        sprites = toy::bench::addSprites(world, count);
        for (size_t i = 0; i < sprites.size(); ++i)
            velocities.push_back({world.random().range(-3.0f, 3.0f), world.random().range(-3.0f, 3.0f)});
        ready = true;
    }

    // One frame: move everything, then step the World; returns its milliseconds.
    double frame() {
        const auto start = std::chrono::steady_clock::now();
        const float dt = 1 / 60.0f;
        for (size_t i = 0; i < sprites.size(); ++i) {
            toy::Transform& t = sprites[i]->transform();
            toy::Vec3 p = t.position() + toy::Vec3(velocities[i] * dt, 0);
            if (std::abs(p.x) > 8.6f) velocities[i].x = -velocities[i].x;
            if (std::abs(p.y) > 4.8f) velocities[i].y = -velocities[i].y;
            t.setPosition(p);
        }
        harness.world().step(dt);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    double medianFrameMs(int frames) {
        for (int i = 0; i < 10; ++i) frame();
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) times.push_back(frame());
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        return times[size_t(frames / 2)];
    }

    toy::testing::Harness harness;
    std::vector<toy::SpriteRenderer*> sprites;
    std::vector<toy::Vec2> velocities;
    bool ready = false;
};

void BM_MovingSprites(benchmark::State& state) {
    MovingScene scene(int(state.range(0)));
    if (!scene.ready) {
        state.SkipWithError("no video driver for a window");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = scene.frame();
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["medianMs"] = times[times.size() / 2];
}
BENCHMARK(BM_MovingSprites)->Arg(1500)->Arg(5500)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MostMovingSprites(benchmark::State& state) {
    auto holds = [](int count) {
        MovingScene scene(count);
        return scene.ready && scene.medianFrameMs(60) < kFrameBudgetMs;
    };
    int held = 0;
    for (auto _ : state) {
        // Double until a count fails, then halve the gap down to 250 sprites.
        int low = 0, high = 1000;
        while (holds(high) && high < 200000) low = high, high *= 2;
        while (high - low > 250) {
            const int mid = (low + high) / 2;
            (holds(mid) ? low : high) = mid;
        }
        held = low;
    }
    state.counters["sprites"] = held;
}
BENCHMARK(BM_MostMovingSprites)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
