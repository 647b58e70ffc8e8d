// Every listener hears a touch in the frame it happens, before any behaviour's update,
// whether the dispatcher was made before it (the menu's) or after it (a scene started alone).
#include <gtest/gtest.h>

#include <filesystem>

#include "input/touch_handler_interface.h"
#include "toy/render/camera.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace input_test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/input/content";

// Notes the frame of each began and, in its own update, the frames whose touch it had heard by then.
class FrameWatcher : public TouchHandlerInterface {
    TOY_TYPE(FrameWatcher)

public:
    void onTouchBegan(int, toy::Vec2) override { heardIn = world().frameCount(); }
    void ontouchStationary(int, toy::Vec2) override {}
    void onTouchMoved(int, toy::Vec2) override {}
    void onTouchEnded(int, toy::Vec2) override {}
    void onTouchPressed(int, toy::Vec2) override {}
    void onUpdate() override {
        if (heardIn == world().frameCount()) seenInUpdate = heardIn;
    }

    uint64_t heardIn = 0;
    uint64_t seenInUpdate = 0;
};

void expectBothSeeTheTouchInItsFrame(toy::testing::Harness& h) {
    h.step();
    const toy::Vec3 centre = toy::Camera::main()->worldToScreenPoint({0, 0, 0});
    h.touchDown(0, {centre.x, centre.y});
    h.step();
    const uint64_t touchFrame = h.world().frameCount();
    for (const char* name : {"Before", "After"}) {
        const FrameWatcher* w = h.world().findObject(name)->getComponent<FrameWatcher>();
        EXPECT_EQ(w->heardIn, touchFrame) << name;
        EXPECT_EQ(w->seenInUpdate, touchFrame) << name << " knows of the touch in its update of that frame";
    }
}

TEST(TouchFrameTest, ASceneStartedAloneHearsTouchesInTheirFrame) {
    toy::testing::Harness h{{.contentRoot = kContent}};
    ASSERT_TRUE(h.loadScene("SameFrame"));
    expectBothSeeTheTouchInItsFrame(h);
}

TEST(TouchFrameTest, AMinigameOpenedFromTheMenuHearsTouchesInTheirFrame) {
    toy::testing::Harness h{{.contentRoot = kContent}};
    ASSERT_TRUE(h.loadScene("Menu"));
    h.step();
    h.world().scenes().load("SameFrame");
    h.step();
    ASSERT_NE(h.world().findObject("Before"), nullptr);
    expectBothSeeTheTouchInItsFrame(h);
}

}  // namespace
TOY_REGISTER(FrameWatcher);
}  // namespace input_test
