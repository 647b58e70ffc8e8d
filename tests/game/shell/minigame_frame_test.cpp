/*
 * Checks the frame laid around a minigame scene: where its home button lands, which camera fitter
 * the scene name brings, and what a press on the button does. Layout tests load tiny scenes at
 * chosen screen sizes and compare screen pixels, sometimes calling CalculatePosition again to lay
 * the frame out afresh. The home button tests follow a press through to the played-games
 * preference and the return to the menu. In those, the count is written first and the scene
 * changes afterwards.
 */
#include <gtest/gtest.h>

#include "camera/adaptative_camera_landscape.h"
#include "camera/adaptative_camera_portrait.h"
#include "menu_fixture.h"
#include "shell/canvas_base_minigames.h"
#include "shell/home_button_script.h"
#include "toy/render/camera.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_image.h"

namespace {

using toy::testing::Harness;
using Orientation = CanvasBaseMinigames::Orientation;

// Counts lines whose whole text equals the given one, so a longer message that merely contains the
// word is not counted.
int linesSaying(const Harness& h, const std::string& text) {
    int count = 0;
    for (const toy::LogLine& line : h.log().lines()) count += line.text == text;
    return count;
}

TEST(MinigameFrameTest, TheHomeButtonSitsInItsCornerForTheScreenAndTheScene) {
    struct Case {
        const char* scene;
        int width, height;
        Orientation corner;
        toy::Vec2 centre;  // screen pixels, origin bottom left
        float side;
    };
    // Landscape: (±277, -531) from a top corner at 2.4 times its 100 units; portrait:
    // (134 | -138, -340) at 1.3671 times. The canvas scales 1920 x 1080 units to the screen.
    const Case cases[] = {
        {"MgTinyLandscape", 1920, 1080, Orientation::Left, {277, 549}, 240},
        {"MgTinyLandscape", 1280, 720, Orientation::Left, {184.667f, 366}, 160},
        {"MgTinyLandscape", 1920, 1080, Orientation::Right, {1643, 549}, 240},
        {"MgTinyLandscape", 1280, 720, Orientation::Right, {1095.333f, 366}, 160},
        {"MgTinyPortrait", 1080, 1920, Orientation::Right, {942, 1580}, 136.71f},
        {"MgTinyPortrait", 720, 1280, Orientation::Left, {89.333f, 1053.333f}, 91.14f},
        // Neither word in the name: the button stays as the frame places it.
        {"MgTiny", 1280, 720, Orientation::Left, {86.667f, 633.333f}, 106.667f},
        {"MgTinyLandscape", 1280, 720, Orientation::Custom, {86.667f, 633.333f}, 106.667f},
    };
    // For example, landscape at 1280 x 720 is scaled by 2/3: x is 277 * 2/3 = 184.667, y is 720 -
    // 531 * 2/3 = 366 and the side is 240 * 2/3 = 160. The right corner mirrors x to 1280 -
    // 184.667 = 1095.333. Portrait at 720 x 1280 also scales by 2/3: 134 becomes 89.333, and 1280
    // - 340 * 2/3 gives 1053.333.
    for (const Case& c : cases) {
        Harness h({.contentRoot = menu_test::kContent, .screenWidth = c.width, .screenHeight = c.height});
        ASSERT_TRUE(h.loadScene(c.scene));
        auto* frame = h.world().findFirst<CanvasBaseMinigames>();
        // Left cases are checked as the scene load placed them; the others change the corner after
        // loading and so need a second layout.
        if (c.corner != Orientation::Left) {
            // Laid out again from the frame's own placement, as a scene that sets the corner would have it.
            frame->position = c.corner;
            // These are the values a Custom corner must leave alone. At 1280 x 720 they give x =
            // 130 * 2/3 = 86.667, y = 720 - 86.667 = 633.333 and a side of 160 * 2/3 = 106.667.
            toy::RectLayout::setAnchors(*frame->homeButton, {0, 1}, {0, 1});
            toy::RectLayout::setAnchoredPosition(*frame->homeButton, {130, -130});
            frame->homeButton->setLocalScale({1.6f, 1.6f, 1});
            frame->CalculatePosition();
        }
        h.step();
        const toy::Rect r = menu_test::screenRectOf(h.world(), "scene-home-btn");
        const std::string label =
            std::string(c.scene) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(r.center().x, c.centre.x, 0.5f) << label;
        EXPECT_NEAR(r.center().y, c.centre.y, 0.5f) << label;
        EXPECT_NEAR(r.width, c.side, 0.5f) << label;
        EXPECT_NEAR(r.height, c.side, 0.5f) << label;
        EXPECT_EQ(frame->myCanvas->renderMode(), toy::CanvasRenderMode::Camera);
        EXPECT_EQ(frame->myCanvas->sortingOrder(), 999);
        EXPECT_EQ(frame->myCanvas->sortingLayerName(), "FrontUI");
    }
}

TEST(MinigameFrameTest, TheSceneNameGivesTheCameraItsFitterAndTakesTheOtherAway) {
    struct Case {
        const char* scene;
        bool landscape, portrait;
    };
    for (const Case& c : {Case{"MgTinyLandscape", true, false}, Case{"MgTinyPortrait", false, true},
                          Case{"MgTiny", false, false}}) {
        Harness h({.contentRoot = menu_test::kContent});
        ASSERT_TRUE(h.loadScene(c.scene));
        h.step();
        toy::SceneObject* camera = h.world().findObject("Main Camera");
        EXPECT_EQ(camera->getComponent<AdaptativeCameraLandscape>() != nullptr, c.landscape) << c.scene;
        EXPECT_EQ(camera->getComponent<AdaptativeCameraPortrait>() != nullptr, c.portrait) << c.scene;
        // The flag turns into the expected count, 1 or 0, so a fitter announced twice fails as
        // well as one announced wrongly.
        EXPECT_EQ(linesSaying(h, "Landscape"), int(c.landscape)) << c.scene;
        EXPECT_EQ(linesSaying(h, "Portrait"), int(c.portrait)) << c.scene;
    }
    // A landscape fitter left on the camera of a portrait scene goes, and fits nothing more.
    Harness h({.contentRoot = menu_test::kContent, .screenWidth = 720, .screenHeight = 1280});
    ASSERT_TRUE(h.loadScene("MgTinyPortrait"));
    h.step();
    toy::SceneObject* camera = h.world().findObject("Main Camera");
    auto* landscape = camera->addComponent<AdaptativeCameraLandscape>();
    h.world().findFirst<CanvasBaseMinigames>()->CalculatePosition();
    // The fitter is switched off within the call itself, while its absence is checked after the
    // step below. Until then it must not act on the new screen size.
    EXPECT_FALSE(landscape->enabled());
    h.world().screen().width = 1080;
    h.world().screen().height = 1920;
    h.step();
    EXPECT_EQ(camera->getComponent<AdaptativeCameraLandscape>(), nullptr);
    // CalculatePosition has run again on a camera that already had its portrait fitter, and must
    // not add another.
    EXPECT_EQ(camera->getComponents<AdaptativeCameraPortrait>().size(), 1u) << "none added twice";
}

TEST(MinigameFrameTest, ACanvasBehaviourWithoutACanvasSaysSoAndLaysNothingOut) {
    Harness h({.contentRoot = menu_test::kContent});
    ASSERT_TRUE(h.loadScene("MgTinyLandscape"));
    toy::SceneObject* bare = h.world().createObject("Bare");
    bare->addComponent<CanvasBaseMinigames>();
    // No step is made before this check, so the error has to be logged while the component is
    // being added.
    EXPECT_EQ(h.log().count("Debe tener el componente", toy::LogLevel::Error), 1);
}

toy::Vec2 screenOfWorld(toy::World& world, const std::string& name) {
    toy::SceneObject* target = nullptr;
    world.forEachObject(false, [&](toy::SceneObject& o) {
        // Objects with a UI rectangle are passed over, so a canvas button of the same name is not
        // taken for the world one. The callback returns false once a match is found. The name must
        // exist in the scene, as the target is used without a check.
        if (o.name() == name && !o.transform().rect()) target = &o;
        return target == nullptr;
    });
    return toy::Vec2(toy::Camera::main()->worldToScreenPoint(target->transform().position()));
}

TEST(HomeButtonTest, ASceneWithItsOwnHomeButtonKeepsItAndTheFrameStepsAside) {
    Harness h({.contentRoot = menu_test::kContent});
    toy::World& world = h.world();
    ASSERT_TRUE(h.loadScene("WorldHome"));
    h.step();
    // Reached through the canvas and not by name, because the scene's own button is the one looked
    // up as scene-home-btn below.
    toy::SceneObject& frameButton = world.findObject("MinigameCanvas")->transform().child(0)->object();
    EXPECT_FALSE(frameButton.getComponent<toy::UiImage>()->enabled())
        << "the canvas button is neither shown nor hit";
    EXPECT_EQ(frameButton.getComponent<HomeButtonScript>(), nullptr);
    const toy::Vec2 button = screenOfWorld(world, "scene-home-btn");

    // Pressed, slid off and released elsewhere: still here.
    h.touchDown(0, button);
    h.step();
    // The release comes 200 pixels below the press, so this touch must neither count a game nor
    // leave the scene.
    h.touchMove(0, button + toy::Vec2(0, -200));
    h.step();
    h.touchUp(0, button + toy::Vec2(0, -200));
    h.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "WorldHome");
    EXPECT_EQ(world.prefs().getInt("PlayedMinigames", 0), 0);

    h.tap(button);
    // The count is already up right after the tap; the scene is given another second to change.
    EXPECT_EQ(world.prefs().getInt("PlayedMinigames", 0), 1);
    h.stepFor(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu") << "under the curtain";
}

TEST(HomeButtonTest, EachReturnAddsOnePlayedMinigame) {
    Harness h({.contentRoot = menu_test::kContent});
    toy::World& world = h.world();
    world.prefs().setInt("ScrolledMenu", 1);
    // All three rounds share one harness, so the preference adds up across scene loads: 1, 2, then
    // 3.
    for (int played = 1; played <= 3; ++played) {
        ASSERT_TRUE(h.loadScene("MgTiny"));
        h.step();
        h.tap(menu_test::screenOf(world, "scene-home-btn"));
        h.stepFor(2);
        EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
        EXPECT_EQ(world.prefs().getInt("PlayedMinigames", 0), played);
    }
    // The menu has no "ChangeScene": the return still counts but goes nowhere.
    ASSERT_EQ(world.findObject("ChangeScene"), nullptr);
    // Called directly, with no button pressed. The count goes from the loop's 3 to 4 even though
    // the scene stays the same.
    HomeButtonScript::OnChangeScene();
    h.step();
    EXPECT_EQ(world.prefs().getInt("PlayedMinigames", 0), 4);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
}

}  // namespace
