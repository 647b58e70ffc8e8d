// The salon tests' run of the real "MgSalon" scene, played through its camera as a child
// plays it: taps and drags on objects and world points, the steps walked with the arrows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/salon/hair_controller.h"
#include "minigames/salon/input_detection.h"
#include "minigames/salon/steps_controller.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"

namespace salon_scene_test {

class SalonTest : public ::testing::Test {
protected:
    explicit SalonTest(toy::testing::HarnessOptions options = {});

    toy::World& world() { return h.world(); }
    // By name or path, shown or hidden.
    toy::SceneObject& object(const std::string& name);
    toy::Transform& transformOf(const std::string& name) { return object(name).transform(); }
    InputDetection& salon();
    StepsController& steps();
    std::vector<HairController*> strands();
    HairController& strand(const std::string& name);

    toy::Vec2 screenAt(toy::Vec2 worldPoint) const;
    toy::Vec2 screenOf(const std::string& name);
    void tap(const std::string& name) { h.tap(screenOf(name)); }
    // Taps the right (or left) arrow and waits for the slide to end.
    void stepRight(int times = 1);
    void stepLeft();
    std::string customerAnimation();
    int vibrations() const { return h.log().count("Vibrate 30 ms"); }

    toy::testing::Harness h;
};

float largestGap(const std::vector<toy::Vec3>& a, const std::vector<toy::Vec3>& b);

}  // namespace salon_scene_test
