// A headless run for the touch tests: a main camera of size 5 at the origin on a
// 1280 x 720 screen (72 pixels a unit), a listener that writes down what it hears, box
// colliders to touch, and tables of input steps played one frame each.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/touch_handler_interface.h"
#include "toy/testing/harness.h"

namespace input_test {

// Writes "<notification> <finger> (x,y)" for everything it hears; into `journal` too,
// after its object's name, when one is given.
class Recorder : public TouchHandlerInterface {
    TOY_TYPE(Recorder)

public:
    void onTouchBegan(int f, toy::Vec2 p) override { write(note("began", f, p)); }
    void ontouchStationary(int f, toy::Vec2 p) override { write(note("stationary", f, p)); }
    void onTouchMoved(int f, toy::Vec2 p) override { write(note("moved", f, p)); }
    void onTouchEnded(int f, toy::Vec2 p) override { write(note("ended", f, p)); }
    void onTouchPressed(int f, toy::Vec2 p) override { write(note("pressed", f, p)); }

    static std::string note(const char* what, int finger, toy::Vec2 p);

    std::vector<std::string> heard;
    std::vector<std::string>* journal = nullptr;

private:
    void write(const std::string& line);
};

// Calls TouchHandlerExtended::Init() at creation, as the minigame controllers do.
class InputTestController : public toy::Behaviour {
    TOY_TYPE(InputTestController)

public:
    void onCreate() override;
};

// One frame of a table: what the test does before it, what is expected during it.
struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> want;
};

class InputTest : public ::testing::Test {
protected:
    InputTest();

    toy::World& world() { return h.world(); }
    // Screen pixels of a world point, through the main camera.
    toy::Vec2 screen(toy::Vec2 worldPoint) const;
    Recorder* recorder(const std::string& name);
    // An object at `at` with a box collider of `size`.
    toy::SceneObject* box(const std::string& name, toy::Vec2 at, toy::Vec2 size = {2, 2});
    // Steps one frame per step and compares what `heard` gained in it (cleared before each).
    void play(std::vector<std::string>& heard, const std::vector<Step>& steps);

    toy::testing::Harness h;
};

}  // namespace input_test
