/*
 * Drives a World for tests: builds it on a temporary folder, steps it at a fixed frame length,
 * feeds it mouse and touch input and looks objects up by path. drag and tap step the world after
 * each event they send, while mouseDown and mouseUp leave the stepping to the caller.
 */
#include "toy/testing/harness.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "toy/scene/scene_manager.h"

namespace toy::testing {
namespace {

std::filesystem::path makeTempDir() {
    // The process id keeps test processes that run side by side apart, and the counter keeps
    // harnesses within one process apart.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("toy-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)), tempDir_(makeTempDir()) {
    prefsFile_ = tempDir_ / "prefs.json";
    WorldOptions w;
    w.contentRoot = options_.contentRoot;
    w.prefsFile = prefsFile_;
    w.photosFolder = options_.photosFolder.empty() ? tempDir_ / "Photos" : options_.photosFolder;
    w.seed = options_.seed;
    w.background = options_.background;
    world_ = std::make_unique<World>(w);
    world_->screen().width = options_.screenWidth;
    world_->screen().height = options_.screenHeight;
}

Harness::~Harness() {
    // The world goes before its folder, so files it still uses while being destroyed are there.
    world_.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->step(options_.frameStep);
}

void Harness::stepFor(float seconds) {
    // Rounds up to whole frames, less a small tolerance for float error: a quotient of 3.00001
    // gives 3 frames, not 4, while 3.2 gives 4.
    const int frames = int(std::ceil(seconds / options_.frameStep - 1e-4f));
    step(std::max(frames, 0));
}

bool Harness::loadScene(const std::string& name) { return world_->scenes().loadNow(name); }

void Harness::mouseDown(Vec2 screen) {
    world_->input().mouseMove(screen);
    world_->input().mouseButton(true);
}

void Harness::mouseUp(Vec2 screen) {
    world_->input().mouseMove(screen);
    world_->input().mouseButton(false);
}

void Harness::drag(int finger, Vec2 from, Vec2 to, float seconds) {
    touchDown(finger, from);
    step();
    const int frames = std::max(1, int(std::ceil(seconds / options_.frameStep)));
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the finger moves to a quarter, half, three quarters and then all of the
        // way, so it is at the end before it lifts.
        touchMove(finger, from + (to - from) * (float(i) / float(frames)));
        step();
    }
    touchUp(finger, to);
    step();
}

void Harness::tap(Vec2 screen) {
    touchDown(0, screen);
    step();
    touchUp(0, screen);
    step();
}

SceneObject* Harness::find(const std::string& path) const {
    SceneObject* found = nullptr;
    world_->forEachObject(true, [&](SceneObject& o) {
        const std::string full = o.path();
        // The slash makes a partial path match whole names only: "Coin" finds "Level/Coin" but not
        // "Level/BigCoin".
        if (full == path || full.ends_with("/" + path)) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject& Harness::object(const std::string& path) const {
    if (SceneObject* found = find(path)) return *found;
    throw std::runtime_error("no object " + path);
}

}  // namespace toy::testing
