#include "program.h"

#include <SDL.h>

#include <iostream>
#include <random>
#include <thread>

#include "browser_host.h"
#include "renderer_choice.h"
#include "toy/audio/audio_system.h"
#include "toy/core/log.h"
#include "toy/input/automation_script.h"
#include "toy/input/script_runner.h"
#include "toy/input/sdl_input.h"
#include "toy/platform/device.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

int Program::run() {
    // A bad script stops the run before anything opens.
    std::optional<toy::AutomationScript> script;
    if (!options_.script.empty()) {
        std::string error;
        script = toy::AutomationScript::load(options_.script.string(), error);
        if (!script) {
            toy::log::error(error);
            return 1;
        }
    }

    toy::WorldOptions worldOptions;
    worldOptions.contentRoot = options_.content;
    worldOptions.prefsFile = toy::Preferences::resolvePath(options_.prefs);
    worldOptions.photosFolder = options_.photos;
    worldOptions.seed = options_.seed ? *options_.seed : std::random_device{}();
    int exitCode = 0;
    {
        toy::World world(worldOptions);
        world.input().setPlatform(toy::Device::detectPlatformKind());
        // A grown-up who passed the gate may follow an ad's link; headless runs open nothing.
        if (!options_.headless) world.system<toy::Device>().setLinkOpener(toy::Device::openInBrowser);
        world.screen().width = options_.width;
        world.screen().height = options_.height;
        if (!openBackends(world) || !startScene(world)) return 1;
        // A window follows the real clock: a scene's assets are made ready before it comes.
        // Headless runs step a fixed clock and load on the frame, as they always did.
        world.scenes().setPrepareScenes(!options_.headless);
        // The frame that swapped the scene and the new scene's first frame.
        world.scenes().sceneLoaded.add([this](const std::string&) { sceneChangeFrames_ = 2; });

        if (script) {
            toy::ScriptRunner runner(world, options_.out, [&] { return frame(world); });
            if (!runner.run(*script)) exitCode = 1;
        } else {
            browser_host::runFrames(world, [&] { return !limitReached(world) && frame(world); });
        }
        if (window_) window_->remember();
    }
    if (options_.reportStartup) report_.print(std::cout);
    if (options_.reportFrames) frames_.print(std::cout, rendererName_);
    return exitCode;
}

bool Program::openBackends(toy::World& world) {
    auto& renderer = world.system<toy::Renderer>();
    if (options_.headless) {
        // Headless runs still draw, into memory, so that scripts can take screenshots.
        auto surface = toy::SdlBackend::openSurface(options_.width, options_.height);
        if (!surface) return false;  // openSurface said why
        rendererName_ = surface->rendererName() + " (headless)";
        renderer.setBackend(std::move(surface));
        return true;
    }
    window_.emplace(options_, world.prefs().file());
    toy::WindowOptions window = window_->options();
    // A page draws with WebGL.
    window.software = drawInSoftware(options_.renderer, browser_host::active() || machineHasGpu());
    auto backend = toy::SdlBackend::openWindow(window);
    if (!backend) {
        toy::log::error("no window could be opened (--headless runs without one)");
        return false;
    }
    // Vsync makes presenting wait for the screen, but not every renderer or display
    // does (software drawing, a virtual display): frames that come sooner than 0.9 of
    // the screen's refresh wait for the rest, so the loop never spins.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(backend->window());
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    shortestFrame_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(0.9 / hz));
    window_->opened(*backend);
    // The last run's size, or fullscreen, may differ from the command line's.
    const glm::ivec2 drawable = backend->drawableSize();
    world.screen().width = drawable.x;
    world.screen().height = drawable.y;
    world.screen().fullscreen = window.fullscreen;
    rendererName_ = backend->rendererName();
    if (browser_host::active()) shortestFrame_ = {};  // the browser paces its animation frames
    renderer.setBackend(std::move(backend));
    openAudio_ = true;
    return true;
}

bool Program::startScene(toy::World& world) {
    std::string scene = options_.scene;
    if (scene.empty()) scene = world.scenes().sceneName(0);
    if (scene.empty()) {
        toy::log::error("content error: build.json in ", world.contentRoot().string(), " lists no scenes");
        return false;
    }
    return world.scenes().loadNow(scene);
}

bool Program::frame(toy::World& world) {
    const auto now = std::chrono::steady_clock::now();
    auto& input = world.system<toy::SdlInput>();
    input.pump(world);
    if (input.quitRequested()) return false;

    float dt = kFixedStep;
    // The World clamps long stalls, so a breakpoint does not turn into a leap.
    if (!options_.headless && !firstFrame_) dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    firstFrame_ = false;

    world.step(dt);
    if (window_) window_->follow();
    if (options_.reportStartup) report_.framePresented();
    if (options_.reportFrames && world.frameCount() > uint64_t(options_.reportFramesFrom))
        recordFrame(world, now);
    if (sceneChangeFrames_ > 0) --sceneChangeFrames_;
    if (openAudio_) {
        // Opening the sound device can take a tenth of a second: after the first frame is
        // shown, the mixer carries on on it where the null device left off.
        world.system<toy::AudioSystem>().openDevice();
        openAudio_ = false;
    }
    std::this_thread::sleep_until(now + shortestFrame_);
    return !input.quitRequested() && !world.quitRequested();
}

void Program::recordFrame(toy::World& world, std::chrono::steady_clock::time_point start) {
    const auto& phases = world.lastPhaseTimes();
    FrameReport::Frame f;
    f.number = world.frameCount();
    f.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.physics = phases.physics;
    f.present = world.system<toy::Renderer>().lastPresentSeconds();
    f.render = phases.render - f.present;
    f.sceneChange = sceneChangeFrames_ > 0;
    frames_.add(f);
}

bool Program::limitReached(const toy::World& world) const {
    if (options_.frames && world.frameCount() >= uint64_t(*options_.frames)) return true;
    return options_.seconds && world.preciseTime() >= *options_.seconds - 1e-6;
}
