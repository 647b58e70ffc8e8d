/*
 * Runs touch input on a small scene from the test's own content folder, holding a sponge, a soap
 * and a bell. The first tests drag or touch one object each and check position, body, sound or
 * scale. The last reloads the scene with a finger held down, to check that the shared dispatcher
 * survives while its listeners and the list of held fingers are renewed. Listeners register in the
 * first frame after loading, so a step has to come before any touch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "input/drag_game_object.h"
#include "input/touch_handler_extended.h"
#include "toy/audio/audio_source.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace input_test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/input/content";

class PlayroomTest : public ::testing::Test {
protected:
    PlayroomTest() {
        EXPECT_TRUE(h.loadScene("Playroom"));
        h.step();
    }

    toy::Vec2 screenOf(toy::Vec2 worldPoint) const {
        const toy::Vec3 p = toy::Camera::main()->worldToScreenPoint({worldPoint, 0});
        return {p.x, p.y};
    }
    toy::Vec2 at(const std::string& name) {
        const toy::Vec3 p = h.world().findObject(name)->transform().position();
        return {p.x, p.y};
    }

    // Built before the constructor's body runs, so the content root is in place when the scene is
    // loaded.
    toy::testing::Harness h{{.contentRoot = kContent}};
};

TEST_F(PlayroomTest, TheSpongeIsDraggedByTheCornerItWasGrabbedAt) {
    // The sponge starts at (0, 0), which is (0.25, -0.25) from the grab point. That offset is
    // kept, so a finger let go at (3, 2) leaves it at (3.25, 1.75).
    h.drag(0, screenOf({-0.25f, 0.25f}), screenOf({3, 2}), 0.5f);
    EXPECT_NEAR(at("Sponge").x, 3.25f, 1e-3f);
    EXPECT_NEAR(at("Sponge").y, 1.75f, 1e-3f);
    h.drag(0, screenOf({1, -1}), screenOf({0, 0}), 0.5f);
    EXPECT_NEAR(at("Sponge").x, 3.25f, 1e-3f) << "a drag that starts beside it leaves it";
}

TEST_F(PlayroomTest, TheSoapFollowsTheFingerThroughItsBodyAndRestsWhereItIsLetGo) {
    // Grabbed off its centre, but unlike the sponge it ends with its centre at the finger's last
    // point.
    h.drag(0, screenOf({4.2f, 0.1f}), screenOf({1, -1}), 0.5f);
    // Time for the body to drift if the release had left it any motion.
    h.stepFor(0.5f);
    EXPECT_NEAR(at("Soap").x, 1, 1e-3f);
    EXPECT_NEAR(at("Soap").y, -1, 1e-3f);
    auto* body = h.world().findObject("Soap")->getComponent<toy::Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), toy::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->rotation(), 0, 1e-3f);
}

TEST_F(PlayroomTest, TouchingTheBellRingsItAndPulsesItOnce) {
    toy::Transform& bell = h.world().findObject("Bell")->transform();
    h.touchDown(0, screenOf({2, 3}));
    h.step();
    EXPECT_TRUE(bell.object().getComponent<toy::AudioSource>()->isPlaying());
    // The finger is still down. The pulse is near its peak here and has to end at the normal size
    // without starting again.
    h.stepFor(0.25f);
    EXPECT_NEAR(bell.localScale().x, 1.5f, 0.05f);
    h.touchUp(0, screenOf({2, 3}));
    h.stepFor(0.5f);
    EXPECT_FLOAT_EQ(bell.localScale().x, 1);
}

TEST_F(PlayroomTest, AfterASceneChangeTheDispatcherStaysWithTheNewScenesListenersOnly) {
    // Kept to compare with after the reload, which must not replace the dispatcher.
    TouchHandlerExtended* dispatcher = TouchHandlerExtended::instance->get();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->touchBegan.listenerCount(), 3u) << "sponge, soap and bell";
    // This finger stays down across the scene change.
    h.touchDown(0, screenOf({2, 3}));
    h.step();
    EXPECT_EQ(*TouchHandlerInterface::fingerIds, std::vector<int>{0}) << "the bell holds the finger";
    ASSERT_TRUE(h.loadScene("Playroom"));
    EXPECT_EQ(TouchHandlerExtended::instance->get(), dispatcher);
    // Checked before any frame of the new scene, so the old listeners must have left and their
    // fingers been released during loading itself.
    EXPECT_EQ(dispatcher->touchBegan.listenerCount(), 0u) << "the old scene's listeners left";
    EXPECT_TRUE(TouchHandlerInterface::fingerIds->empty());
    h.step();
    EXPECT_EQ(dispatcher->touchBegan.listenerCount(), 3u) << "the new ones registered";
    EXPECT_EQ(*TouchHandlerInterface::fingerIds, std::vector<int>{0})
        << "the new bell took the finger still on it";
    // Finger 0 must be lifted and the bell must let go of it before the same finger can drag the
    // sponge.
    h.touchUp(0, screenOf({2, 3}));
    h.step();
    h.drag(0, screenOf({0, 0}), screenOf({1, 1}), 0.25f);
    EXPECT_NEAR(at("Sponge").x, 1, 1e-3f) << "the new scene's sponge is dragged";
}

}  // namespace
}  // namespace input_test
