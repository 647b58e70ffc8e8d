// A headless World with helpers to build UI trees in code: a canvas (overlay or through a
// Main Camera), elements with rect data, images, and a behaviour that writes down the UI
// pointer notifications it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toy/render/camera.h"
#include "toy/scene/describe.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"
#include "toy/ui/pointer_event.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_image.h"

namespace toy::test {

struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// Notes "<object>:<notification>" for each UI pointer notification.
class PointerLog : public Behaviour {
    TOY_TYPE(PointerLog)
public:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
    void onUiPointerDown(const PointerEvent&) override { note("down"); }
    void onUiPointerUp(const PointerEvent&) override { note("up"); }
    void onUiPointerEnter(const PointerEvent&) override { note("enter"); }
    void onUiPointerExit(const PointerEvent&) override { note("exit"); }
    void onUiPointerClick(const PointerEvent&) override { note("click"); }

private:
    void note(const char* what) { lines().push_back(name() + ":" + what); }
};

inline testing::HarnessOptions screenOf(int width, int height) {
    testing::HarnessOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(int width = 1280, int height = 720) : h(screenOf(width, height)) {
        PointerLog::lines().clear();
    }

    World& world() { return h.world(); }

    Camera* mainCamera(float size = 5) {
        SceneObject* o = world().createObject("Main Camera");
        o->transform().setPosition({0, 0, -10});
        auto* camera = o->addComponent<Camera>();
        camera->setOrthographicSize(size);
        return camera;
    }

    Canvas* canvas(const std::string& name = "Canvas", CanvasRenderMode mode = CanvasRenderMode::Overlay) {
        SceneObject* o = world().createObject(name);
        auto* c = o->addComponent<Canvas>();
        c->setRenderMode(mode);
        return c;
    }

    SceneObject* element(const std::string& name, Transform& parent, const Placement& p = {}) {
        SceneObject* o = world().createObject(name, &parent);
        RectData& rect = o->transform().makeRect();
        rect = {p.anchorMin, p.anchorMax, p.pivot, p.anchoredPosition, p.size};
        RectLayout::place(o->transform());
        return o;
    }

    UiImage* image(const std::string& name, Transform& parent, const Placement& p = {}) {
        return element(name, parent, p)->addComponent<UiImage>();
    }

    // The screen box of an element, as its canvas lays it out now.
    static Rect screenRect(const Transform& element) { return Canvas::of(element)->screenRect(element); }

    testing::Harness h;
};

}  // namespace toy::test
