/*
 * Checks the curtain that hides a change of scene, and the ChangeScene objects that use it. A tap
 * or a call of load begins the fade, the scene changes in the curtain's covered callback while the
 * image is opaque, and the curtain then uncovers and reports that it is complete. The Boot scene
 * brings the curtain, reached through FadeSprite::instance, and it stays through later loads, so
 * Boot has to come first. The last test leaves Boot out to see what a faded change does without a
 * curtain.
 */
#include <gtest/gtest.h>

#include "scene_flow_steps.h"
#include "shell/change_scene.h"
#include "shell/fade_sprite.h"
#include "toy/scene/scene_manager.h"
#include "toy/tween/tween_manager.h"
#include "toy/ui/canvas.h"

namespace {

using scene_flow::kFrame;
using scene_flow::stepUntil;
using toy::testing::Harness;

// The test menu, with the run's curtain and loading screen from the boot scene.
void bootToMenu(Harness& h) {
    ASSERT_TRUE(h.loadScene("Boot"));
    h.step();
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();
}

// Goes through the canvas that holds the object, so the name must be that of a UI object in the
// scene now loaded. The result can be used as a touch position.
toy::Vec2 screenCentre(Harness& h, const std::string& name) {
    toy::SceneObject* object = h.world().findObject(name);
    return toy::Canvas::of(object->transform())->screenRect(object->transform()).center();
}

TEST(FadeSpriteTest, TappedFadedChangeCoversLoadsUnderTheCurtainAndUncovers) {
    Harness h({.contentRoot = scene_flow::kContent});
    bootToMenu(h);
    FadeSprite& curtain = **FadeSprite::instance;
    ASSERT_FALSE(curtain.object().activeSelf());
    EXPECT_NE(h.world().findSystem<toy::TweenManager>(), nullptr)
        << "made before a click begins a fade: a system made while the frame walks them breaks the walk";
    // Held by Ref, since the change of scene that it starts takes the menu's objects away during
    // the test.
    toy::Ref<ChangeScene> change = h.world().findFirst<ChangeScene>();
    int beforeChange = 0;
    change->beforeChange.add([&] { ++beforeChange; });
    int completed = 0;
    curtain.onFadeComplete([&] { ++completed; });

    // Lifting the finger begins the fade with the click sound. Covered at 0.5 s: the scene changes
    // while the image is opaque. Uncovering from 1.3 s; off, with the complete callback, at 1.8 s.
    const toy::Vec2 button = screenCentre(h, "ChangeScene");
    h.touchDown(0, button);
    h.step();
    h.touchUp(0, button);
    float start = 0, changedAt = 0, changedAlpha = -1, uncoveringAt = 0;
    bool clickSounded = false;
    // Notes the moment of each stage, with 0 meaning not seen yet, so a later frame can't
    // overwrite it. Returning true keeps the recording going: first until the fade has begun,
    // because an idle curtain may already count as complete, then until it ends.
    const auto shown = scene_flow::recordCaption(h, curtain.LoadingText, [&] {
        if (!start && curtain.object().activeSelf()) {
            start = h.world().time();
            clickSounded = change->audio.valid() && change->audio->isPlaying();
        }
        if (!changedAt && h.world().scenes().activeSceneName() == "MgTiny") {
            changedAt = h.world().time();
            changedAlpha = curtain.texture->alpha();
        }
        // Alpha is below 1 while covering too, so this counts only after the scene has changed.
        if (changedAt && !uncoveringAt && curtain.texture->alpha() < 1) uncoveringAt = h.world().time();
        return !start || !curtain.isComplete();
    });
    ASSERT_GT(start, 0) << "the tap began the fade";
    EXPECT_TRUE(clickSounded);
    EXPECT_NEAR(changedAt - start, 0.5f, 2 * kFrame);
    EXPECT_EQ(changedAlpha, 1);
    // The image stays opaque for 1.3 - 0.5 = 0.8 s, and uncovering takes the 0.5 s up to 1.8.
    EXPECT_NEAR(uncoveringAt - start, 1.3f, 2 * kFrame);
    EXPECT_NEAR(h.world().time() - start, 1.8f, 3 * kFrame);
    EXPECT_EQ(beforeChange, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(scene_flow::cyclesLoading(shown, 9));
    EXPECT_FALSE(curtain.object().activeSelf());
    EXPECT_FALSE(curtain.texture->object().activeSelf());
    EXPECT_FALSE(curtain.isActive);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MgTiny");
    EXPECT_EQ(h.world().runningRoutines(), 0u);
}

TEST(FadeSpriteTest, CoveredCallbackRunsOnceForEachBeginFadeThatOutlastsTheCovering) {
    struct Case {
        float secondFadeAt;  // seconds after the first BeginFade; 0: none
        int covered;
    };
    // Covering takes 0.5 s. A second BeginFade at 0.25 s starts again before the first was
    // covered, so one callback comes in all; at 1.0 s the first has already called back and the
    // second adds its own.
    const Case cases[] = {{0, 1}, {0.25f, 1}, {1.0f, 2}};
    for (const Case& c : cases) {
        Harness h({.contentRoot = scene_flow::kContent});
        ASSERT_TRUE(h.loadScene("Boot"));
        h.step();
        FadeSprite& curtain = **FadeSprite::instance;
        int covered = 0;
        curtain.onFadeOut([&] { ++covered; });
        curtain.BeginFade();
        if (c.secondFadeAt > 0) {
            h.stepFor(c.secondFadeAt);
            curtain.BeginFade();
        }
        stepUntil(
            h, [&] { return curtain.isComplete(); }, 5);
        EXPECT_TRUE(curtain.isComplete()) << c.secondFadeAt;
        EXPECT_EQ(covered, c.covered) << c.secondFadeAt;
        EXPECT_EQ(curtain.LoadingText->alpha(), 0) << c.secondFadeAt;
        EXPECT_EQ(h.world().runningRoutines(), 0u) << "every caption cycle stopped, " << c.secondFadeAt;
    }
}

TEST(FadeSpriteTest, HomeChangeLoadsTheMenuUnderTheCurtain) {
    Harness h({.contentRoot = scene_flow::kContent});
    bootToMenu(h);
    ASSERT_TRUE(h.loadScene("MgTiny"));
    h.step();
    toy::Ref<ChangeScene> home = h.world().findObject("ChangeScene")->getComponent<ChangeScene>();
    EXPECT_FALSE(home->button.valid()) << "no button without runOnClick";
    // Begins the same faded change as a tap would, which is how a ChangeScene without a button is
    // used.
    home->load("MainMenu");
    const float start = h.world().time();
    // This stepUntil gives the game time reached, not the time taken, so start is subtracted
    // below.
    const float menuAt = stepUntil(
        h, [&] { return h.world().scenes().activeSceneName() == "MainMenu"; }, 1);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_NEAR(menuAt - start, 0.5f, 2 * kFrame);
    EXPECT_EQ((*FadeSprite::instance)->texture->alpha(), 1);
}

TEST(FadeSpriteTest, CurtainFadeAfterItsChangeSceneWentChangesNothing) {
    Harness h({.contentRoot = scene_flow::kContent});
    bootToMenu(h);
    ASSERT_TRUE(h.loadScene("MgTiny"));  // its home ChangeScene takes the covered callback
    h.step();
    ASSERT_TRUE(h.loadScene("Boot"));  // no faded ChangeScene here
    h.step();
    FadeSprite& curtain = **FadeSprite::instance;
    // The callback taken in MgTiny belongs to an object that went with that scene. The fade must
    // still run to its end, and must not load the scene which that object stood for.
    curtain.BeginFade();
    stepUntil(
        h, [&] { return curtain.isComplete(); }, 3);
    EXPECT_TRUE(curtain.isComplete());
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Boot");
}

TEST(FadeSpriteTest, FadedChangeWithoutACurtainLogsAndBindsNothing) {
    Harness h({.contentRoot = scene_flow::kContent});
    // Loaded without Boot before it, so there is no curtain when the menu's ChangeScene starts.
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();
    EXPECT_EQ(h.log().count("Add FadeTransition obj, or unselect hasFadeTransition", toy::LogLevel::Error),
              1);
    h.tap(screenCentre(h, "ChangeScene"));
    // 40 frames are about 0.67 s, past the 0.5 s at which a change under a curtain would have
    // happened.
    h.step(40);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
}

}  // namespace
