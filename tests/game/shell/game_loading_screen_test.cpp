/*
 * Drives the loading screen through its three kinds of transition and checks the moment of every
 * change against world time. Each test boots through the "Boot" scene, starts a transition, then
 * steps frame by frame until a condition holds and compares the elapsed time with the screen's 0.5
 * s stages. The screen outlives scene changes, so one reference to it serves a whole test. Its
 * static members carry the return count and the flag for native content.
 */
#include <gtest/gtest.h>

#include "input/touch_handler_extended.h"
#include "scene_flow_steps.h"
#include "shell/game_loading_screen.h"
#include "toy/scene/scene_manager.h"

namespace {

using scene_flow::kFrame;
using scene_flow::stepUntil;
using toy::testing::Harness;

// The boot scene's loading screen (all three times 0.5 s, bar 0.25 s), now in `scene`.
GameLoadingScreen& bootInto(Harness& h, const std::string& scene) {
    // "Boot" goes first because the loading screen comes from it and stays alive through the
    // second load. The loads are checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(h.loadScene("Boot"));
    h.step();
    EXPECT_TRUE(h.loadScene(scene));
    h.step();
    return **GameLoadingScreen::myGameLoadingScreen;
}

// The bar fills by its own x scale: 0 is empty and 1 is full.
float barScale(GameLoadingScreen& screen) { return screen.progressBar->transform().localScale().x; }

TEST(GameLoadingScreenTest, MinigameTransitionCoversChangesTheSceneAndUncoversOnItsTimeline) {
    Harness h({.contentRoot = scene_flow::kContent});
    GameLoadingScreen& screen = bootInto(h, "MainMenu");
    EXPECT_EQ(screen.Fade->color(), screen.Off);
    const float start = h.world().time();
    screen.doTransitionToMg("MgTiny");
    // A second icon tapped at once, or any other transition, is ignored.
    screen.doTransitionToMg("MainMenu");
    screen.doTransitionToMain();
    screen.doSimpleTransition();
    // No frame has run since the calls, so all of this must be set inside doTransitionToMg itself.
    // That is also why the recorded time can equal the start exactly.
    EXPECT_TRUE(screen.LoadingScreen->activeSelf());
    EXPECT_TRUE(*GameLoadingScreen::canShowNative);
    EXPECT_EQ(screen.currentTimeInGame, start);

    // Covered after startTime and one frame: the scene changes under the On colour.
    const float changed = stepUntil(
        h, [&] { return h.world().scenes().activeSceneName() == "MgTiny"; }, 2);
    // Half a frame of tolerance means that a change one frame early or late fails.
    EXPECT_NEAR(changed - start, 0.5f + kFrame, 0.5f * kFrame);
    EXPECT_EQ(screen.Fade->color(), screen.On);
    EXPECT_EQ(barScale(screen), 1);
    EXPECT_TRUE(screen.onTransition);

    // pauseTime, then endTime and a frame of uncovering: 1.5 s and two frames in all.
    const float ended = stepUntil(
        h, [&] { return !screen.LoadingScreen->activeSelf(); }, 3);
    EXPECT_NEAR(ended - start, 1.5f + 2 * kFrame, 0.5f * kFrame);
    EXPECT_FALSE(screen.onTransition);
    EXPECT_FALSE(*GameLoadingScreen::canShowNative);
    EXPECT_EQ(screen.Fade->color(), screen.Off);
    EXPECT_EQ(barScale(screen), 0);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MgTiny");
    // Going to a minigame leaves the count alone; the next test shows it rising on the way back to
    // the menu.
    EXPECT_EQ(*GameLoadingScreen::countGames, 0);
}

TEST(GameLoadingScreenTest, ReturnToTheMenuWakesTouchInputFirstAndCountsEachReturn) {
    Harness h({.contentRoot = scene_flow::kContent});
    GameLoadingScreen& screen = bootInto(h, "MgTiny");
    // Init has to come before the loop, which reaches the handler through its static instance.
    TouchHandlerExtended::Init();
    // The second round shows that the count goes on from 1 to 2 and that the first return leaves
    // nothing behind to block another.
    for (int games = 1; games <= 2; ++games) {
        (*TouchHandlerExtended::instance)->active = false;
        const float start = h.world().time();
        screen.doTransitionToMain();
        EXPECT_TRUE((*TouchHandlerExtended::instance)->active) << games;
        EXPECT_EQ(*GameLoadingScreen::countGames, games - 1) << "counted once covered";

        const float changed = stepUntil(
            h, [&] { return h.world().scenes().activeSceneName() == "MainMenu"; }, 3);
        EXPECT_EQ(*GameLoadingScreen::countGames, games);
        // This time is taken when the screen is covered, two frames before the menu is seen as the
        // active scene.
        EXPECT_NEAR(screen.currenTimeInMenu - start, 0.5f, 0.5f * kFrame);
        EXPECT_NEAR(changed - start, 0.5f + 2 * kFrame, 0.5f * kFrame)
            << "a frame's wait, then the frame the background load shows its progress";
        EXPECT_EQ(screen.Fade->color(), screen.On);

        // The load is seen done at the next 0.5 s poll; then pauseTime, a frame and endTime.
        const float ended = stepUntil(
            h, [&] { return !screen.onTransition; }, 4);
        // Four stages of 0.5 s make the 2.0: covering, the wait for the poll, pauseTime and
        // endTime.
        EXPECT_NEAR(ended - start, 2.0f + 2 * kFrame, 0.5f * kFrame) << games;
        EXPECT_FALSE(screen.LoadingScreen->activeSelf());
        // A direct load puts the next round back in the minigame without a transition of its own,
        // so the count is not touched.
        ASSERT_TRUE(h.loadScene("MgTiny"));
        h.step();
    }
}

TEST(GameLoadingScreenTest, SimpleTransitionCallsBackWhileCoveredAndKeepsTheScene) {
    Harness h({.contentRoot = scene_flow::kContent});
    GameLoadingScreen& screen = bootInto(h, "MainMenu");
    const float start = h.world().time();
    int called = 0;
    float calledAfter = 0;
    toy::Color colourThen;
    // The callback only records what it sees and the checks follow the transition; a callback that
    // never ran is then caught by the count of 1.
    screen.setOnCompleteFade([&] {
        ++called;
        calledAfter = h.world().time() - start;
        colourThen = screen.Fade->color();
    });
    screen.doSimpleTransition();
    const float ended = stepUntil(
        h, [&] { return !screen.onTransition; }, 3);
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(calledAfter, 0.5f, kFrame);
    EXPECT_GT(colourThen.a, 0.95f) << "covered, give or take this frame's tween step";
    // With no scene to change, the three stages add up to 1.5 s without the two extra frames of a
    // minigame transition.
    EXPECT_NEAR(ended - start, 1.5f, 0.5f * kFrame);
    EXPECT_FALSE(screen.LoadingScreen->activeSelf());
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_NE(h.world().findObject("Menu"), nullptr) << "the scene was not loaded again";
}

TEST(GameLoadingScreenTest, MinigameMissingFromTheContentIsOneErrorAndTheScreenUncovers) {
    Harness h({.contentRoot = scene_flow::kContent});
    GameLoadingScreen& screen = bootInto(h, "MainMenu");
    // No scene has this name, so the change fails while the screen is covered; the transition must
    // still run to its end and leave the menu active.
    screen.doTransitionToMg("MgNowhere");
    stepUntil(
        h, [&] { return !screen.onTransition; }, 3);
    EXPECT_FALSE(screen.onTransition);
    EXPECT_EQ(h.log().count("MgNowhere", toy::LogLevel::Error), 1);
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(screen.LoadingScreen->activeSelf());
    // The flag was seen false above, so true here can only come from this call.
    screen.doTransitionToMg("MgTiny");
    EXPECT_TRUE(screen.onTransition) << "the next transition runs";
}

}  // namespace
