/*
 * Plays through the shell's menu in a headless-style harness, one simulated run per Harness, and
 * checks what a player sees and what the preferences keep. The first scenario goes from the intro
 * to the menu, into a minigame and home again, carrying the song, the scroll position and the
 * loading screen from step to step. The other two reload the menu to see which choices survive:
 * the song within and between runs, and the avatar within one run. Order matters throughout,
 * because preferences written before a load decide what the menu does when it opens.
 */
#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "menu_fixture.h"
#include "shell/game_icon_ui.h"
#include "shell/game_loading_screen.h"
#include "shell/icon_name.h"
#include "shell/menu.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/ui/scroll_view.h"

namespace {

using menu_test::screenOf;
using menu_test::stepUntil;
using toy::testing::Harness;

// The value grows as the list moves on to lower icons, so a larger result means scrolled further.
// The grid must exist in the loaded scene.
float gridY(toy::World& world) {
    return world.findObject("IconsGrid")->transform().rect()->anchoredPosition.y;
}

// The game's real menu, reached from an intro in miniature, with tiny minigames behind its icons.
TEST(MenuScenarioTest, AChildOpensAMinigameFromTheMenuAndComesHomeToTheSameSpot) {
    Harness h({.contentRoot = menu_test::kContent});
    toy::World& world = h.world();
    ASSERT_TRUE(h.loadScene("Boot"));
    h.step();
    // Boot has to be loaded first: its music manager must already be there when the menu brings
    // its own, or the check for a single manager would prove nothing.
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();

    // The menu: music from the intro's manager (the menu's copy stepped aside), the avatar,
    // and an icon for every minigame.
    Model::MusicManager* music = Model::MusicManager::instance->get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(world.findAll<Model::MusicManager>().size(), 1u);
    EXPECT_TRUE(music->sound->isPlaying());
    // The default of -1 lies outside the valid tracks, so a menu that stored no song fails the
    // next check.
    const int song = world.prefs().getInt(Menu::SONG_KEY, -1);
    EXPECT_GE(song, 0);
    EXPECT_LT(song, music->totalTracks());
    EXPECT_NE(world.findObject("Avatar")->getComponent<toy::SpriteRenderer>()->sprite(), nullptr);
    std::vector<std::string> minigames;
    for (toy::Transform* icon : world.findObject("IconsGrid")->transform().children()) {
        EXPECT_NE(icon->object().getComponent<GameIconUI>(), nullptr) << icon->object().name();
        if (auto scene = IconName::sceneOf(icon->object().name())) minigames.push_back(*scene);
    }
    // Names that give no scene are left out of the list, so the two counts agree only if each
    // child of the grid led to one.
    EXPECT_EQ(minigames.size(), world.findObject("IconsGrid")->transform().childCount());
    EXPECT_NE(std::find(minigames.begin(), minigames.end(), "MgBubbles"), minigames.end());

    // The first visit shows the scroll once, and remembers it.
    const float startY = gridY(world);
    EXPECT_TRUE(stepUntil(
        h, [&] { return gridY(world) > startY + 100; }, 4))
        << "the grid scrolls by itself";
    EXPECT_TRUE(stepUntil(
        h, [&] { return world.prefs().getInt("ScrolledMenu", 0) == 1; }, 6));
    h.stepFor(2);

    // The child scrolls down a little with a finger, then taps the bubbles icon.
    const toy::Vec2 view = screenOf(world, "IconsView");
    h.drag(0, view, view + toy::Vec2(0, 120), 0.4f);
    auto* scroll = world.findObject("IconsView")->getComponent<toy::ScrollView>();
    // The grid has to come to rest first. Its position is compared with the saved one below, and
    // the icon's place on screen must still be right when the tap lands.
    EXPECT_TRUE(stepUntil(
        h, [&] { return glm::length(scroll->velocity()) < 1; }, 5));
    const float scrolledY = gridY(world);
    EXPECT_GT(scrolledY, 50);
    const toy::Rect shown = menu_test::screenRectOf(world, "IconsView");
    const toy::Vec2 icon = screenOf(world, "icon-Mg-Bubbles");
    ASSERT_TRUE(shown.contains(icon)) << "the icon is in view";
    h.tap(icon);
    // This reference is taken in the menu and read again after the minigame has loaded, so the
    // loading screen must outlive the scene change.
    GameLoadingScreen& loading = **GameLoadingScreen::myGameLoadingScreen;
    EXPECT_TRUE(loading.onTransition);
    EXPECT_TRUE(loading.LoadingScreen->activeSelf()) << "the loading screen covers the menu";
    EXPECT_FLOAT_EQ(world.prefs().getFloat("MenuYPos"), scrolledY);
    EXPECT_TRUE(stepUntil(
        h, [&] { return world.scenes().activeSceneName() == "MgBubbles"; }, 2));
    // Stepping stopped on the step in which the scene name changed, so this colour is the one
    // shown at that very moment.
    EXPECT_EQ(loading.Fade->color(), loading.On) << "the change happens under cover";
    EXPECT_TRUE(stepUntil(
        h, [&] { return !loading.onTransition; }, 3));
    EXPECT_FALSE(loading.LoadingScreen->activeSelf());
    EXPECT_TRUE(music->sound->isPlaying()) << "the music goes on in the minigame";

    // Home (under the logo curtain when the run has one): one more game played, the grid at
    // its start (its last position is kept, not restored), no second demonstration.
    h.tap(screenOf(world, "scene-home-btn"));
    ASSERT_TRUE(stepUntil(
        h, [&] { return world.scenes().activeSceneName() == "MainMenu"; }, 2));
    EXPECT_EQ(world.prefs().getInt("PlayedMinigames", 0), 1);
    EXPECT_FLOAT_EQ(gridY(world), startY);
    EXPECT_FLOAT_EQ(world.prefs().getFloat("MenuYPos"), scrolledY);
    // Eight seconds is twice the time the first demonstration was given to move the grid by 100
    // units, so a second one would show here.
    h.stepFor(8);
    EXPECT_FLOAT_EQ(gridY(world), startY);
    for (toy::Transform* icon : world.findObject("IconsGrid")->transform().children())
        EXPECT_EQ(icon->localScale(), toy::Vec3(1)) << icon->object().name() << " does not pulse any more";
    EXPECT_TRUE(music->sound->isPlaying());
    EXPECT_EQ(world.prefs().getInt(Menu::SONG_KEY, -1), song);
}

TEST(MenuScenarioTest, TheSongIsChosenOnceAndStartedOncePerRun) {
    int chosen = -1;
    {
        // The inner scope ends the first run: its harness is destroyed before the next ones start.
        Harness h({.contentRoot = menu_test::kContent});
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step();
        Model::MusicManager* music = Model::MusicManager::instance->get();
        ASSERT_NE(music, nullptr) << "a menu started on its own brings its music";
        chosen = h.world().prefs().getInt(Menu::SONG_KEY, -1);
        ASSERT_GE(chosen, 0);
        EXPECT_TRUE(music->sound->isPlaying());
        // Silenced (as the music studio does), the music stays off when the menu opens again.
        music->Stop(0);
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step();
        EXPECT_FALSE(music->sound->isPlaying());
        EXPECT_EQ(h.world().prefs().getInt(Menu::SONG_KEY, -1), chosen);
    }
    // The next run of the same installation starts the stored song.
    for (int stored : {0, 2}) {
        Harness h({.contentRoot = menu_test::kContent});
        // The preference is written before the menu loads, in place of an earlier run. Track 0 is
        // tried as well as 2, because a zero must count as a stored song and not as none.
        h.world().prefs().setInt(Menu::SONG_KEY, stored);
        ASSERT_TRUE(h.loadScene("MainMenu"));
        h.step();
        Model::MusicManager* music = Model::MusicManager::instance->get();
        EXPECT_TRUE(music->sound->isPlaying());
        EXPECT_EQ(music->sound->clip(), music->tracks[stored]) << stored;
    }
}

TEST(MenuScenarioTest, TheAvatarChooserShowsOneScreenAtATimeAndKeepsTheChoice) {
    Harness h({.contentRoot = menu_test::kContent});
    toy::World& world = h.world();
    // Marks the scroll demonstration as already seen, so the menu does not move by itself during
    // this test.
    world.prefs().setInt("ScrolledMenu", 1);
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();
    Menu& menu = *world.findFirst<Menu>();
    EXPECT_EQ(menu.avatarId, 0);
    EXPECT_EQ(world.findObject("Avatar")->getComponent<toy::SpriteRenderer>()->sprite(),
              menu.spritesAvatars[0]);

    h.tap(screenOf(world, "AvatarButton"));
    EXPECT_FALSE(menu.menuScreen->activeSelf());
    EXPECT_TRUE(menu.avatarScreen->activeSelf());
    h.stepFor(1);
    h.tap(screenOf(world, "Avatar2"));
    EXPECT_TRUE(menu.menuScreen->activeSelf());
    EXPECT_FALSE(menu.avatarScreen->activeSelf());
    EXPECT_EQ(world.prefs().getInt(Menu::AVATAR_KEY, 0), 2);

    // Loading again builds a new Menu, which is why it is looked up afresh below instead of
    // through the earlier reference. The sprite at index 2 must come from the stored preference.
    ASSERT_TRUE(h.loadScene("MainMenu"));
    h.step();
    EXPECT_EQ(world.findObject("Avatar")->getComponent<toy::SpriteRenderer>()->sprite(),
              world.findFirst<Menu>()->spritesAvatars[2]);
}

}  // namespace
