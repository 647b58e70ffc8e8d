#include "browser_host.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "toy/input/object_locator.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"

namespace browser_host {
namespace {

struct Loop {
    toy::World* world = nullptr;
    std::function<bool()> frame;
    std::string shownScene;
    bool shownFirstFrame = false;
};

void publish(Loop& loop) {
    if (!loop.shownFirstFrame) {
        loop.shownFirstFrame = true;
        EM_ASM({ Module.toyFirstFrame&& Module.toyFirstFrame(); });
    }
    const std::string& scene = loop.world->scenes().activeSceneName();
    if (scene == loop.shownScene) return;
    loop.shownScene = scene;
    EM_ASM({ Module.toySceneChanged&& Module.toySceneChanged(UTF8ToString($0)); }, scene.c_str());
}

Loop& theLoop() {
    static Loop loop;
    return loop;
}

void step(void* data) {
    auto& loop = *static_cast<Loop*>(data);
    if (!loop.frame()) {
        emscripten_cancel_main_loop();
        EM_ASM({ Module.toyStopped&& Module.toyStopped(); });
        return;
    }
    publish(loop);
}

}  // namespace

bool active() { return true; }

void runFrames(toy::World& world, std::function<bool()> frame) {
    Loop& loop = theLoop();
    loop.world = &world;
    loop.frame = std::move(frame);
    // Paced by the browser (0: its animation frames). It does not return: it unwinds to
    // the browser by a JavaScript exception, which passes the program's frames without
    // running their destructors because the app's sources are built without exception
    // tables (cmake/toy_web_page.cmake), so the World on Program::run's stack lives on.
    emscripten_set_main_loop_arg(step, &loop, 0, true);
}

}  // namespace browser_host

// For the page's tests: "X Y WIDTH HEIGHT", where the named object is on the screen
// (pixels from the bottom left) and the screen's size, or "" when it is not there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toy_locate(const char* name) {
    static std::string answer;
    answer.clear();
    toy::World* world = browser_host::theLoop().world;
    std::string error;
    if (!world || !name) return "";
    if (const auto point = toy::ObjectLocator::screenPoint(*world, name, error))
        answer = std::to_string(point->x) + " " + std::to_string(point->y) + " " +
                 std::to_string(world->screen().width) + " " + std::to_string(world->screen().height);
    return answer.c_str();
}

#else

namespace browser_host {

bool active() { return false; }

void runFrames(toy::World&, std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace browser_host

#endif
