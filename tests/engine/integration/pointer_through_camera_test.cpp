/*
 * Sends a tap through the whole path from screen pixels to pointer callbacks: the camera, the
 * collider under the point and the behaviour on the same object, which records the calls in order.
 */
#include <gtest/gtest.h>

#include "toy/physics/box_collider2d.h"
#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace toy {
namespace {

class PointerLog : public Behaviour {
    TOY_TYPE(PointerLog)
public:
    std::vector<std::string> seen;
    void onPointerDown() override { seen.push_back("down"); }
    void onPointerUp() override { seen.push_back("up"); }
};

TEST(PointerThroughCameraTest, ATapOnScreenReachesTheColliderUnderIt) {
    testing::Harness h({.screenWidth = 1280, .screenHeight = 720});
    World& w = h.world();
    SceneObject* cam = w.createObject("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    SceneObject* button = w.createObject("button");
    button->transform().setPosition({2, 1, 0});
    button->addComponent<BoxCollider2D>();
    auto* log = button->addComponent<PointerLog>();
    h.step();
    // The tap point comes from the camera itself, so the test holds for whatever view size the
    // camera has by default. The tap drops the z of the result.
    const Vec3 screen = Camera::main()->worldToScreenPoint({2, 1, 0});
    h.tap({screen.x, screen.y});
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down", "up"}));
    log->seen.clear();
    h.tap({5, 5});  // the bottom-left corner: nothing there
    EXPECT_TRUE(log->seen.empty());
}

}  // namespace
TOY_REGISTER(PointerLog);
}  // namespace toy
