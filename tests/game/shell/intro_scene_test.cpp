/*
 * Runs the game's first scene in a stepped harness and watches it hand over to the menu. The first
 * test measures the caption, the end of the video and the scene change against the moment the
 * video starts playing, then looks at which objects outlived the intro. The second loads the intro
 * twice in one world and compares the shared instance references before and after. A `toy::Ref`
 * can outlive its object, so the tests ask `valid()` before they follow one.
 */
#include <gtest/gtest.h>

#include "audio/music_manager.h"
#include "scene_flow_steps.h"
#include "shell/fade_sprite.h"
#include "shell/game_loading_screen.h"
#include "shell/intro.h"
#include "shell/load_intro.h"
#include "toy/anim/video_player.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"

namespace {

using scene_flow::kFrame;
using scene_flow::stepUntil;
using toy::testing::Harness;

// The game's own first scene, as the program starts it.
const std::string introScene(Harness& h) { return h.world().scenes().sceneName(0); }

TEST(IntroSceneTest, VideoPlaysThenTheMenuLoadsUnderACyclingCaption) {
    Harness h;
    ASSERT_EQ(introScene(h), "Intro");
    ASSERT_EQ(h.world().scenes().sceneName(1), "MainMenu");
    ASSERT_TRUE(h.loadScene(introScene(h)));
    toy::Ref<toy::VideoPlayer> video = h.world().findFirst<toy::VideoPlayer>();
    toy::Ref<LoadIntro> loader = h.world().findFirst<LoadIntro>();
    ASSERT_TRUE(video.valid() && loader.valid());

    // Later times are measured from `playing`, not from the scene load, so the steps the video
    // needs to get going do not eat into the tolerances.
    const float playing = stepUntil(
        h, [&] { return video->isPlaying(); }, 1);
    ASSERT_TRUE(video->isPlaying());
    // A key that was never written would read as the default 0, so -1 can only come from a stored
    // value.
    EXPECT_EQ(h.world().prefs().getInt("MenuScrolled", 0), -1);

    // The caption starts 5.75 s after the video and cycles until the menu replaces the
    // intro; the 6 s video ends in between, which only hides its object and tells the loader.
    toy::Ref<toy::UiText> caption = loader->LoadingText;
    const float videoLength = video->length();
    float videoEnded = 0;
    auto shown = scene_flow::recordCaption(h, caption, [&] {
        // Called while the captions are recorded. It keeps the first time the video's object is
        // off, with 0 meaning not seen yet, and tests `valid()` before the dereference.
        if (!videoEnded && video.valid() && !video->isActiveAndEnabled()) videoEnded = h.world().time();
        return h.world().scenes().activeSceneName() == "Intro";
    });
    const float menuAt = h.world().time();
    EXPECT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_NEAR(videoEnded - playing, videoLength, 2 * kFrame);
    // In order: caption at 5.75 s, video over at 6 s, load begun at 6.25 s.
    EXPECT_LT(videoEnded, menuAt);
    EXPECT_TRUE(scene_flow::cyclesLoading(shown, 3));
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown[0].time - playing, 5.75f, 2 * kFrame);
    EXPECT_NEAR(menuAt - playing, 6.25f, 3 * kFrame)
        << "the load starts 6.25 s after the video and takes two frames";
    EXPECT_FALSE(caption.valid()) << "the caption went with the intro scene";

    // The run's singletons came along; the curtain is idle and hides nothing.
    ASSERT_TRUE(FadeSprite::instance->valid());
    // The first dereference gives the Ref, the second the object.
    FadeSprite& curtain = **FadeSprite::instance;
    EXPECT_TRUE(curtain.object().isPersistent());
    EXPECT_FALSE(curtain.object().activeSelf());
    EXPECT_TRUE(curtain.isComplete());
    EXPECT_TRUE(*FadeSprite::isReady);
    EXPECT_EQ(curtain.texture->alpha(), 0);
    ASSERT_TRUE(GameLoadingScreen::myGameLoadingScreen->valid());
    EXPECT_EQ((*GameLoadingScreen::myGameLoadingScreen)->name(), "GameLoadingScreen");
    EXPECT_FALSE((*GameLoadingScreen::myGameLoadingScreen)->LoadingScreen->activeSelf());
    EXPECT_TRUE(Model::MusicManager::instance->valid());
    EXPECT_EQ(h.world().findFirst<Intro>(true), nullptr);
    EXPECT_NE(h.world().findObject("IconsGrid"), nullptr);
}

TEST(IntroSceneTest, LoadingTheIntroAgainKeepsTheFirstOfEachSingleton) {
    Harness h;
    ASSERT_TRUE(h.loadScene(introScene(h)));
    h.step();
    // These are copies of the references, so they still name the first objects if the second load
    // overwrites the shared instances.
    const toy::Ref<FadeSprite> curtain = *FadeSprite::instance;
    const toy::Ref<GameLoadingScreen> loading = *GameLoadingScreen::myGameLoadingScreen;
    const toy::Ref<Model::MusicManager> music = *Model::MusicManager::instance;
    ASSERT_TRUE(curtain.valid() && loading.valid() && music.valid());

    ASSERT_TRUE(h.loadScene(introScene(h)));
    h.step(2);
    EXPECT_EQ(*FadeSprite::instance, curtain);
    EXPECT_EQ(*GameLoadingScreen::myGameLoadingScreen, loading);
    EXPECT_EQ(*Model::MusicManager::instance, music);
    // Equal references alone would not reveal a surplus copy left in the world; the counts do.
    EXPECT_EQ(h.world().findAll<FadeSprite>(true).size(), 1u);
    EXPECT_EQ(h.world().findAll<GameLoadingScreen>(true).size(), 1u);
    EXPECT_EQ(h.world().findAll<Model::MusicManager>(true).size(), 1u);
    EXPECT_EQ(h.world().findObject("GameLoadingScreen"), &loading->object());
}

}  // namespace
