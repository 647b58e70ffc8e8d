/*
 * Checks how the game switcher starts, stops and remembers the minigames placed under it, and what
 * playing a clip returns. A counting controller stands in for the real games, so each Init and
 * Exit call can be told from the numbers. The selection is a static of Game and outlasts a scene
 * load, while controllers and their counts are new with each load; the order of loads within a
 * test therefore matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu_fixture.h"
#include "shell/game.h"
#include "shell/minigame_base_controller.h"
#include "toy/audio/audio_clip.h"
#include "toy/scene/type_registry.h"

namespace {

using toy::testing::Harness;

// A small game that counts how often the switcher and its own start call it.
class CountingController : public MinigameBaseController {
    // Declared here and registered below so that the "Games" scene can hold components of this
    // type.
    TOY_TYPE(CountingController)

public:
    // The overrides count and do nothing else; the base versions are not called.
    void Init() override { ++inits; }
    void Restart() override { ++restarts; }
    void Exit() override { ++exits; }
    int inits = 0, restarts = 0, exits = 0;
};
TOY_REGISTER(CountingController);

CountingController& controller(Harness& h, const char* name) {
    return *h.world().findObject(name)->getComponent<CountingController>();
}

TEST(GameSwitcherTest, TheFirstGameStartsTwiceOnTheFirstLoadAndSwitchingExitsTheRunningOne) {
    Harness h({.contentRoot = menu_test::kContent});
    ASSERT_TRUE(h.loadScene("Games"));
    h.step();
    Game& game = *h.world().findFirst<Game>();
    CountingController& first = controller(h, "First");
    CountingController& second = controller(h, "Second");
    // Slots follow the children: "First" is 0, the child without a controller is 1 and "Second" is
    // 2.
    ASSERT_EQ(game.gameControllers.size(), 3u);
    EXPECT_FALSE(game.gameControllers[1]) << "the child without a controller leaves its slot empty";
    // One Init comes from the controller's own start and one from the switcher choosing slot 0;
    // "Second" gets only its own.
    EXPECT_EQ(first.inits, 2);
    EXPECT_EQ(second.inits, 1);
    EXPECT_TRUE(first.startFunctionRun);
    EXPECT_EQ(*Game::game, 0);

    game.selectGame(2);
    EXPECT_EQ(first.exits, 1);
    EXPECT_EQ(second.inits, 2);
    EXPECT_EQ(game.actualGameController.get(), &second);
    game.selectGame(2);
    EXPECT_EQ(second.inits, 2) << "already running";
    game.selectGame(1);
    EXPECT_EQ(game.actualGameController.get(), &second) << "an empty slot changes nothing";
    EXPECT_EQ(h.log().count("no controller 1", toy::LogLevel::Warning), 1);
}

TEST(GameSwitcherTest, ReloadedInTheSameRunTheSceneKeepsItsSelection) {
    Harness h({.contentRoot = menu_test::kContent});
    ASSERT_TRUE(h.loadScene("Games"));
    h.step();
    ASSERT_TRUE(h.loadScene("Games"));
    h.step();
    // The selection kept from the first load is already 0, so the switcher does not start the game
    // again. The controller itself is new, and its count begins from zero.
    EXPECT_EQ(controller(h, "First").inits, 1) << "only its own start";
    EXPECT_FALSE(h.world().findFirst<Game>()->actualGameController);
}

TEST(GameSwitcherTest, PlayingAClipSaysHowLongItLasts) {
    Harness h({.contentRoot = menu_test::kContent});
    ASSERT_TRUE(h.loadScene("Games"));
    h.step();
    CountingController& first = controller(h, "First");
    // A generated tone of 2.5 s gives a known length to compare with.
    auto clip = toy::AudioClip::fromJson({{"tone", {{"wave", "sine"}, {"freq", 440}, {"duration", 2.5}}}},
                                         menu_test::kContent);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(first.playAudioClip(clip), 2.5f, 1e-3f);
    EXPECT_EQ(first.audioSource->clip(), clip);
    EXPECT_TRUE(first.audioSource->isPlaying());
    // Without an audio source of its own the length still comes back, with a warning.
    EXPECT_NEAR(controller(h, "Second").playAudioClip(clip), 2.5f, 1e-3f);
    EXPECT_EQ(h.log().count("no audio source", toy::LogLevel::Warning), 1);
}

}  // namespace
