/*
 * Runs three transitions as routines built on the same steps: cover, wait, make the change, wait,
 * uncover, hide. The public do... methods take onTransition before starting a routine, and the
 * routine gives it back as its last step, so a new one can start only after the screen is hidden.
 * The tweens run beside the routines and are not awaited; they keep in step because cover and
 * uncover hand them the same startTime and endTime the routine waits for.
 */
#include "shell/game_loading_screen.h"

#include "input/touch_handler_extended.h"
#include "shell/ui_tweens.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(GameLoadingScreen);

void GameLoadingScreen::describe(toy::Describe& d) {
    d.field("LoadingScreen", LoadingScreen)
        .field("progressBar", progressBar)
        .field("Fade", Fade)
        .field("On", On)
        .field("Off", Off)
        .field("startTime", startTime)
        .field("pauseTime", pauseTime)
        .field("endTime", endTime)
        .field("barProgressBounceTime", barProgressBounceTime);
    d.method("doTransitionToMg", &GameLoadingScreen::doTransitionToMg)
        .method("doTransitionToMain", &GameLoadingScreen::doTransitionToMain)
        .method("doSimpleTransition", &GameLoadingScreen::doSimpleTransition)
        .method("BarProgressAnim", &GameLoadingScreen::BarProgressAnim)
        .method("OnCloseInter", &GameLoadingScreen::OnCloseInter)
        .method("OnFailShowInter", &GameLoadingScreen::OnFailShowInter);
}

void GameLoadingScreen::onCreate() {
    // Made now, not inside a UI click that begins a fade: the frame walks its systems then.
    world().system<toy::TweenManager>();
    // The routines carry on after the scene they started in is replaced, so their object has to
    // outlive that scene.
    world().makePersistent(&object());
    if (myGameLoadingScreen.get() && myGameLoadingScreen.get() != this) {
        world().destroy(&object());
        return;
    }
    myGameLoadingScreen = this;
    onTransition = false;
    currentTimeInGame = 0;
    currenTimeInMenu = 0;
    if (!LoadingScreen || !progressBar || !Fade)
        toy::log::warning("GameLoadingScreen: LoadingScreen, progressBar or Fade is not set on '", name(),
                          "'; transitions run without it");
    // fadeTo gives only a target colour, so the image is put at Off here for the first cover to
    // start from.
    if (Fade) Fade->setColor(Off);
}

void GameLoadingScreen::doTransitionToMg(const std::string& scene) {
    if (onTransition) return;
    onTransition = true;
    startRoutine("GlobalTransition", GlobalTransition(scene));
}

void GameLoadingScreen::doTransitionToMain() {
    if (onTransition) return;
    onTransition = true;
    startRoutine("LoadingToMain", LoadingToMain());
}

void GameLoadingScreen::doSimpleTransition() {
    if (onTransition) return;
    onTransition = true;
    startRoutine("simpleTransition", simpleTransition());
}

void GameLoadingScreen::BarProgressAnim(bool on) {
    // Set before the check for a bar, so the flag follows the transition even when no progressBar
    // is set.
    canShowNative = on;
    if (!progressBar) return;
    toy::Transform& bar = progressBar->transform();
    auto& tweens = world().system<toy::TweenManager>();
    if (on) {
        // Growing starts from zero whatever size the bar was left at; shrinking starts from its
        // present size.
        bar.setLocalScale(toy::Vec3(0));
        tweens.scale(bar, 1, barProgressBounceTime);
    } else {
        tweens.scale(bar, 0, barProgressBounceTime);
    }
}

// The name is taken by value because the routine still needs it after its first wait, when the
// caller's string may be gone.
toy::Routine GameLoadingScreen::GlobalTransition(std::string scene) {
    currentTimeInGame = world().time();
    // The game's sounds and pictures are made while the screen is being covered.
    world().scenes().prepare(scene);
    cover();
    co_await toy::seconds(startTime);
    co_await toy::nextFrame();
    world().scenes().load(scene);
    co_await toy::seconds(pauseTime);
    // The game shows when it is there: in a window, not before its assets are ready.
    while (world().scenes().hasPending()) co_await toy::nextFrame();
    // Reached once pauseTime has passed and nothing is pending, whichever is later. With the
    // default times, a load asked for at about 0.5 s that takes 2 s is uncovered at about 2.5 s,
    // and a quick one at about 1 s.
    uncover();
    co_await toy::nextFrame();
    co_await toy::seconds(endTime);
    showLoadingScreen(false);
    onTransition = false;
}

toy::Routine GameLoadingScreen::LoadingToMain() {
    // Touch input comes back before anything else: a minigame may have switched it off.
    if (TouchHandlerExtended::instance.get()) TouchHandlerExtended::instance.get()->active = true;
    world().scenes().prepare(world().scenes().sceneName(MENU_BUILD_INDEX));
    cover();
    co_await toy::seconds(startTime);
    currenTimeInMenu = world().time();
    countGames = countGames + 1;
    co_await toy::nextFrame();
    // Here the pause comes after the load instead of overlapping it, and the load is looked at
    // only every 0.5 s. One that takes 0.6 s is noticed after 1 s, and uncovering starts 0.5 s
    // later with the default pauseTime.
    toy::AsyncLoad load = world().scenes().loadAsync(MENU_BUILD_INDEX);
    while (!load.isDone()) co_await toy::seconds(MENU_CHECK_TIME);
    co_await toy::seconds(pauseTime);
    uncover();
    co_await toy::nextFrame();
    co_await toy::seconds(endTime);
    showLoadingScreen(false);
    onTransition = false;
}

toy::Routine GameLoadingScreen::simpleTransition() {
    cover();
    co_await toy::seconds(startTime);
    // The handler is not cleared after the call, so it runs again in the next simple transition
    // unless another is set.
    if (onCompleteFade) onCompleteFade();
    co_await toy::seconds(pauseTime);
    uncover();
    co_await toy::seconds(endTime);
    showLoadingScreen(false);
    onTransition = false;
}

void GameLoadingScreen::cover() {
    showLoadingScreen(true);
    fadeTo(On, startTime);
    BarProgressAnim(true);
}

void GameLoadingScreen::uncover() {
    BarProgressAnim(false);
    fadeTo(Off, endTime);
}

void GameLoadingScreen::showLoadingScreen(bool show) {
    if (LoadingScreen) LoadingScreen->setActive(show);
}

void GameLoadingScreen::fadeTo(const toy::Color& color, float seconds) {
    // Without a Fade image nothing is tweened, yet the routines still wait their full times.
    if (Fade) UiTweens::fadeColor(*Fade, color, seconds);
}
