/*
 * Runs the salon scene in a harness for each test and gives the tests short ways to reach its
 * components, turn world points into screen points and walk through the steps. The constructor
 * loads the scene and steps one frame, so a test body begins with the scene already running. The
 * component getters dereference what they find, so a name passed in must belong to an object that
 * carries that component.
 */
#include "salon_scene.h"

#include <algorithm>

#include "toy/anim/skeleton_animation.h"
#include "toy/render/camera.h"

namespace salon_scene_test {

SalonTest::SalonTest(toy::testing::HarnessOptions options) : h(std::move(options)) {
    EXPECT_TRUE(h.loadScene("MgSalon"));
    h.step();
}

toy::SceneObject& SalonTest::object(const std::string& name) { return h.object(name); }

InputDetection& SalonTest::salon() { return *object("Salon").getComponent<InputDetection>(); }
StepsController& SalonTest::steps() { return *object("Steps").getComponent<StepsController>(); }

std::vector<HairController*> SalonTest::strands() { return world().findAll<HairController>(); }

HairController& SalonTest::strand(const std::string& name) {
    return *object("Hair/" + name).getComponent<HairController>();
}

toy::Vec2 SalonTest::screenAt(toy::Vec2 worldPoint) const {
    return toy::Vec2(toy::Camera::main()->worldToScreenPoint({worldPoint, 0}));
}

toy::Vec2 SalonTest::screenOf(const std::string& name) { return h.screenOf(name); }

// Each tap is followed by the slide's full time and 0.1 s more, so the next tap never lands during
// a slide.
void SalonTest::stepRight(int times) {
    for (int i = 0; i < times; ++i) {
        tap("BtnRigth");
        h.stepFor(StepsController::SlideTime + 0.1f);
    }
}

void SalonTest::stepLeft() {
    tap("BtnLeft");
    h.stepFor(StepsController::SlideTime + 0.1f);
}

std::string SalonTest::customerAnimation() {
    auto* puppet = object("Customer").getComponent<toy::SkeletonAnimation>();
    // With nothing playing on track 0 the caller gets an empty string.
    auto current = puppet->state().getCurrent(0);
    return current ? current->animationName() : "";
}

float largestGap(const std::vector<toy::Vec3>& a, const std::vector<toy::Vec3>& b) {
    // Lists of different lengths start from 1e9, so they fail any sensible tolerance; two empty
    // lists give 0.
    float gap = a.size() == b.size() ? 0.0f : 1e9f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) gap = std::max(gap, glm::distance(a[i], b[i]));
    return gap;
}

}  // namespace salon_scene_test
