/*
 * Implements the base of the touch tests: a world with a camera, boxes to touch and recorders that
 * turn notifications into lines of text. play() runs a table of steps against such a recorder, one
 * frame each, and compares the lines exactly.
 */
#include "input_fixture.h"

#include <cstdio>

#include "input/touch_handler_extended.h"
#include "toy/physics/box_collider2d.h"
#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"

namespace input_test {

std::string Recorder::note(const char* what, int finger, toy::Vec2 p) {
    char text[64];
    // Adding zero turns -0 into 0.
    std::snprintf(text, sizeof text, "%s %d (%.1f,%.1f)", what, finger, p.x + 0.0f, p.y + 0.0f);
    return text;
}

void Recorder::write(const std::string& line) {
    heard.push_back(line);
    // Several recorders can share one journal, which then shows the order in which they were
    // called.
    if (journal) journal->push_back(name() + ": " + line);
}

void InputTestController::onCreate() { TouchHandlerExtended::Init(); }

InputTest::InputTest() {
    toy::SceneObject* camera = world().createObject("Main Camera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<toy::Camera>();
}

toy::Vec2 InputTest::screen(toy::Vec2 worldPoint) const {
    const toy::Vec3 p = toy::Camera::main()->worldToScreenPoint({worldPoint, 0});
    return {p.x, p.y};
}

Recorder* InputTest::recorder(const std::string& name) {
    return world().createObject(name)->addComponent<Recorder>();
}

toy::SceneObject* InputTest::box(const std::string& name, toy::Vec2 at, toy::Vec2 size) {
    toy::SceneObject* o = world().createObject(name);
    o->transform().setPosition({at, 0});
    o->addComponent<toy::BoxCollider2D>()->setSize(size);
    return o;
}

void InputTest::play(std::vector<std::string>& heard, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.act) s.act();
        // Cleared after the action and before the frame, so only what is heard during the frame is
        // compared.
        heard.clear();
        h.step();
        EXPECT_EQ(heard, s.want) << s.what;
    }
}

TOY_REGISTER(Recorder);
TOY_REGISTER(InputTestController);

}  // namespace input_test
