// The headless harness: a World with null backends, a temporary preference
// file, a seeded random source and a fixed frame step. It steps frames,
// injects touches and the mouse, and captures the log. Each Harness is a fresh run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "toy/core/log.h"
#include "toy/scene/world.h"

namespace toy::testing {

struct HarnessOptions {
    std::filesystem::path contentRoot;  // empty: the project's content folder
    uint64_t seed = 1;
    float frameStep = 1.0f / 60.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& world() { return *world_; }
    const LogCapture& log() const { return capture_; }
    const std::filesystem::path& prefsFile() const { return prefsFile_; }
    float frameStep() const { return options_.frameStep; }

    void step(int frames = 1);
    // Steps whole frames until `seconds` of game time have passed.
    void stepFor(float seconds);
    // Replaces the scene at once (no frame passes).
    bool loadScene(const std::string& name);

    // Input, in screen pixels with the origin at the bottom left; applied at the next step.
    void touchDown(int finger, Vec2 screen) { world_->input().fingerDown(finger, screen); }
    void touchMove(int finger, Vec2 screen) { world_->input().fingerMove(finger, screen); }
    void touchUp(int finger, Vec2 screen) { world_->input().fingerUp(finger, screen); }
    void mouseDown(Vec2 screen);
    void mouseMove(Vec2 screen) { world_->input().mouseMove(screen); }
    void mouseUp(Vec2 screen);
    // A finger goes down, moves in a straight line over `seconds`, and lifts.
    void drag(int finger, Vec2 from, Vec2 to, float seconds);
    void tap(Vec2 screen);

private:
    HarnessOptions options_;
    std::filesystem::path tempDir_;
    std::filesystem::path prefsFile_;
    LogCapture capture_;
    std::unique_ptr<World> world_;
};

}  // namespace toy::testing
