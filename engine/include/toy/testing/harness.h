// The headless harness: a World with null backends, a temporary preference
// file and photo folder, a seeded random source and a fixed frame step. It steps frames,
// injects touches and the mouse, and captures the log. Each Harness is a fresh run.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "toy/core/log.h"
#include "toy/scene/world.h"

namespace toy::testing {

struct HarnessOptions {
    std::filesystem::path contentRoot;   // empty: the project's content folder
    std::filesystem::path photosFolder;  // empty: "Photos" in the run's temporary folder
    uint64_t seed = 1;
    float frameStep = 1.0f / 60.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
    BackgroundMode background = kDefaultBackgroundMode;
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

    // Objects by path from a root ("Bedroom/Ball") or by the end of one ("Ball"),
    // hidden ones too: the first in tree order. object() and get() throw when there
    // is none, so the test fails naming what it looked for.
    SceneObject* find(const std::string& path) const;
    SceneObject& object(const std::string& path) const;
    template <class T>
    T& get(const std::string& path) const {
        T* component = object(path).getComponent<T>();
        if (!component) throw std::runtime_error("no component on " + path);
        return *component;
    }
    // Screen pixels of a point of the world's plane through the main camera, and of
    // an object: the middle of a UI element as its canvas lays it out, else its
    // position through the camera.
    Vec2 screenOf(Vec3 world) const;
    Vec2 screenOf(const std::string& path) const;

private:
    HarnessOptions options_;
    std::filesystem::path tempDir_;
    std::filesystem::path prefsFile_;
    LogCapture capture_;
    std::unique_ptr<World> world_;
};

}  // namespace toy::testing
