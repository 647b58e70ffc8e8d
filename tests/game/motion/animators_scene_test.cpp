/*
 * Plays a scene in which several kinds of animator run side by side and compares each one with the
 * motion its scene settings should give. One harness is stepped on to frames 1, 50, 150 and 250,
 * so every expected value depends on all the steps before it. After frame 150 the boat's tween is
 * killed by id, and the last checks tell whether the others were left running.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "motion/animate_game_object.h"
#include "motion/animate_ui.h"
#include "motion/follow_points.h"
#include "motion/senoidal_animation.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"
#include "toy/tween/tween_manager.h"

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/motion/content/animators";

toy::Transform& find(toy::testing::Harness& h, const std::string& name) {
    toy::SceneObject* o = h.world().findObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o->transform();
}

// The Animators scene sets every animator up by its field names; played for a while,
// each moves as set, and a kill by id stops exactly its own.
TEST(AnimatorsSceneTest, EachAnimatorMovesAsTheSceneSetsIt) {
    toy::testing::Harness h({.contentRoot = kContent, .frameStep = 0.01f});
    ASSERT_TRUE(h.loadScene("Animators"));
    // Checked before the first step, so it covers the loading alone: a setting the loader
    // complains about would show up here rather than as a wrong position later.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
    toy::Transform& boat = find(h, "Boat");
    toy::Transform& star = find(h, "Star");
    toy::Transform& cloud = find(h, "Cloud");
    toy::Transform& bird = find(h, "Bird");
    toy::Transform& title = find(h, "Title");
    // Taken before any step, because the entrance moves the title away in the first frame and this
    // is the place it has to come back to.
    const toy::Vec3 titlePlace = title.position();

    h.step();
    EXPECT_EQ(boat.object().getComponent<toy::SpriteRenderer>()->sortingLayerName(), "FrontUI");
    EXPECT_EQ(boat.object().getComponent<toy::SpriteRenderer>()->sortingOrder(), 4);
    EXPECT_GT(title.position().y, titlePlace.y + 600) << "the title drops in from above the screen";
    EXPECT_EQ(bird.position(), toy::Vec3(-4, 0, 0));

    h.step(49);
    EXPECT_NEAR(boat.position().x, 1, 1e-4f);
    EXPECT_NEAR(title.position().y, titlePlace.y, 1e-3f);
    // The star turns at 45 degrees a second: 22.5 after 0.5 s, 67.5 after 1.5 s and 112.5 after
    // 2.5 s.
    EXPECT_NEAR(star.eulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(cloud.position().y, 3 + 0.5f * std::sin(0.5f), 1e-4f);
    EXPECT_NEAR(cloud.position().x, -3, 1e-6f);
    // The bird spends its first frame arriving at the stop it was put on, then flies 0.04 a frame.
    EXPECT_NEAR(bird.position().x, -4 + 49 * 0.04f, 1e-4f);

    h.step(100);
    EXPECT_NEAR(boat.position().x, -1, 1e-4f);
    EXPECT_NEAR(star.eulerAngles().z, 67.5f, 1e-3f);
    // 149 flights of 0.04 are 5.96 units, which puts the bird at x = 1.96.
    EXPECT_NEAR(bird.position().x, -4 + 149 * 0.04f, 1e-4f);

    auto& tweens = h.world().system<toy::TweenManager>();
    EXPECT_EQ(tweens.kill("general_Boat"), 1);
    h.step(100);
    EXPECT_NEAR(boat.position().x, -1, 1e-4f) << "killed by its id";
    EXPECT_NEAR(star.eulerAngles().z, 112.5f, 1e-3f) << "the others go on";
    // Of the 250 frames so far, 48 have moved the bird since its jump, so x is -4 + 1.92 = -2.08.
    EXPECT_NEAR(bird.position().x, -4 + 48 * 0.04f, 1e-3f) << "jumped back to the first stop at frame 201";
}

}  // namespace
