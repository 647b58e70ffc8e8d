/*
 * Times the caption and the background scene load from one routine, while the caption's endless
 * cycle runs in a second one.
 */
#include "shell/load_intro.h"

#include "shell/loading_caption.h"
#include "shell/ui_tweens.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(LoadIntro);

void LoadIntro::describe(toy::Describe& d) {
    d.field("scene", scene).field("LoadingText", LoadingText).field("isVideoLoaded", isVideoLoaded);
}

void LoadIntro::onStart() { world().prefs().setInt("MenuScrolled", -1); }

toy::Routine LoadIntro::LoadNewScene() {
    // The menu's sounds and pictures are made while the video plays.
    world().scenes().prepare(world().scenes().sceneName(scene));
    co_await toy::seconds(CAPTION_DELAY);
    // Started separately and not awaited: the cycle loops as long as the caption exists, so
    // waiting for it would hold up the load below.
    startRoutine("LoadingAnimation", LoadingAnimation());
    co_await toy::seconds(LOAD_DELAY);
    // Reached 5.75 + 0.5 = 6.25 s into the routine.
    toy::AsyncLoad load = world().scenes().loadAsync(scene);
    while (!load.isDone() && !isVideoLoaded) co_await toy::seconds(CHECK_TIME);
}

toy::Routine LoadIntro::LoadingAnimation() {
    if (LoadingText) UiTweens::fadeColor(*LoadingText, toy::Color::black(), CAPTION_FADE_TIME);
    co_await LoadingCaption::Cycle(LoadingText, "LoadIntro");
}
