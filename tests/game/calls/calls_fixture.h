// The call and mailbox tests' common ground: a harness on the game's content, objects by
// name or path end (inactive ones too), and taps on UI elements and world points.
#pragma once

#include <stdexcept>
#include <string>

#include "toy/render/camera.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"

namespace calls_test {

class CallsFixture {
public:
    explicit CallsFixture(toy::testing::HarnessOptions options = {}) : h(std::move(options)) {}

    toy::SceneObject* find(const std::string& name) { return h.find(name); }
    toy::SceneObject& object(const std::string& name) { return h.object(name); }
    template <class T>
    T& get(const std::string& name) {
        return h.get<T>(name);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }

    toy::Vec2 screenOf(toy::Vec3 world) const { return h.screenOf(world); }
    // The middle of a UI element on the screen.
    toy::Vec2 screenOfUi(const std::string& name) {
        toy::Transform& element = object(name).transform();
        toy::Canvas* canvas = toy::Canvas::of(element);
        if (!canvas) throw std::runtime_error(name + " is not on a canvas");
        canvas->refresh();
        return canvas->screenRect(element).center();
    }
    // A child's tap: down, a few frames, up, and a frame for what it starts.
    void tapUi(const std::string& name) {
        const toy::Vec2 p = screenOfUi(name);
        h.touchDown(0, p);
        h.step(3);
        h.touchUp(0, p);
        h.step();
    }

    toy::testing::Harness h;
};

}  // namespace calls_test
