// The test scene "Paint" played headless: a camera of size 5 at the origin on 1280 x 720 (72
// pixels a unit), a white rounded nail at (-3, 0) and a white case at (3, 1) tagged "Nail", a plain
// box at (0, 3.5), a two-slot sticker strip at the bottom, and the painting controller. Points are
// world points. Finished strokes stay lines here, to be looked at; the baking tests let them go.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "minigames/decorate/decorate_controller.h"
#include "minigames/decorate/nail_stickers.h"
#include "toy/render/camera.h"
#include "toy/render/line_renderer.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace decorate_test {

inline const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/decorate/content";

class PaintTest : public ::testing::Test {
protected:
    PaintTest() {
        EXPECT_TRUE(h.loadScene("Paint"));
        h.step();
        controller().liveStrokes = 1000;
    }

    toy::Vec2 screenOf(toy::Vec2 world) const { return h.screenOf(toy::Vec3(world, 0)); }
    void down(int finger, toy::Vec2 world) {
        h.touchDown(finger, screenOf(world));
        h.step();
    }
    void move(int finger, toy::Vec2 world) {
        h.touchMove(finger, screenOf(world));
        h.step();
    }
    void up(int finger, toy::Vec2 world) {
        h.touchUp(finger, screenOf(world));
        h.step();
    }
    // Down at the first point, one frame at each further point, up at the last.
    void stroke(int finger, const std::vector<toy::Vec2>& path) {
        down(finger, path.front());
        for (size_t i = 1; i < path.size(); ++i) move(finger, path[i]);
        up(finger, path.back());
    }

    DecorateController& controller() {
        return *h.world().findObject("Controller")->getComponent<DecorateController>();
    }
    std::vector<toy::LineRenderer*> strokes() {
        std::vector<toy::LineRenderer*> out;
        for (toy::Transform* child : h.world().findObject("Strokes")->transform().children())
            out.push_back(child->object().getComponent<toy::LineRenderer>());
        return out;
    }
    std::vector<NailStickers*> childrenOf(const std::string& parent) {
        std::vector<NailStickers*> out;
        for (toy::Transform* child : h.world().findObject(parent)->transform().children())
            if (auto* sticker = child->object().getComponent<NailStickers>()) out.push_back(sticker);
        return out;
    }
    toy::Vec2 at(const toy::Transform& t) { return {t.position().x, t.position().y}; }

    toy::testing::Harness h{{.contentRoot = kContent}};
};

}  // namespace decorate_test
