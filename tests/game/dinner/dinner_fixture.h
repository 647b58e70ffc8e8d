// The dinner tests' common ground: a harness on a content root, screen points of world
// points and objects, and what the princess is playing.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "toy/anim/skeleton_animation.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace dinner_test {

inline const std::filesystem::path kTestContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/dinner/content";

class DinnerFixture {
public:
    explicit DinnerFixture(toy::testing::HarnessOptions options) : h(std::move(options)) {}

    // By name, or by the end of its path ("Plate/Stack"); inactive objects too.
    toy::SceneObject& object(const std::string& name) { return h.object(name); }
    template <class T>
    T& get(const std::string& name) {
        return h.get<T>(name);
    }
    toy::Vec3 at(const std::string& name) { return object(name).transform().position(); }
    toy::Vec2 screenOf(toy::Vec3 world) const { return h.screenOf(world); }
    toy::Vec2 screenOf(const std::string& name) { return h.screenOf(name); }
    toy::Vec3 screenToWorld(toy::Vec2 screen) const {
        return toy::Camera::main()->screenToWorldPoint({screen, 0});
    }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    // The princess's animation on track 0.
    std::string playing(const std::string& puppet = "Princess") {
        auto entry = get<toy::SkeletonAnimation>(puppet).state().getCurrent(0);
        return entry ? entry->animationName() : "";
    }
    // Drags what lies under `from` to `to` like a child: down, half a second of moving, up.
    void drag(toy::Vec3 from, toy::Vec3 to) { h.drag(0, screenOf(from), screenOf(to), 0.5f); }
    void tap(const std::string& name) { h.tap(screenOf(name)); }

    toy::testing::Harness h;
};

}  // namespace dinner_test
