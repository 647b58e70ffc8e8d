// Helpers of the menu and minigame-frame tests: their content (the game's real menu,
// prefabs and sounds beside tiny minigames), where a UI element is on screen, and
// stepping until something holds.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"

namespace menu_test {

inline const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/shell/menu_content";

// The screen rectangle (pixels, origin bottom left) of a UI element found by name.
inline toy::Rect screenRectOf(toy::World& world, const std::string& name) {
    toy::SceneObject* element = world.findObject(name);
    if (!element) return {};
    toy::Canvas* canvas = toy::Canvas::of(element->transform());
    if (!canvas) return {};
    canvas->refresh();
    return canvas->screenRect(element->transform());
}

inline toy::Vec2 screenOf(toy::World& world, const std::string& name) {
    return screenRectOf(world, name).center();
}

// Steps until `done` holds, at most `limit` seconds; whether it held.
inline bool stepUntil(toy::testing::Harness& h, const std::function<bool()>& done, float limit = 10) {
    const float start = h.world().time();
    while (!done() && h.world().time() - start < limit) h.step();
    return done();
}

}  // namespace menu_test
