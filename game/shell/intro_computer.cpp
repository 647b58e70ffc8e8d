/*
 * Keeps an overlay on screen across the change to the menu. LoadNewScene sets the pace, while a
 * second routine cycles the caption beside it until Finish stops both and destroys the object.
 */
#include "shell/intro_computer.h"

#include "shell/loading_caption.h"
#include "shell/ui_tweens.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(IntroComputer);

void IntroComputer::describe(toy::Describe& d) {
    d.field("texture", texture).field("logo", logo).field("LoadingText", LoadingText);
    d.method("BeginUnfade", &IntroComputer::BeginUnfade);
}

// Without this the overlay would go with the old scene and could not fade out over the menu.
void IntroComputer::onCreate() { world().makePersistent(&object()); }

void IntroComputer::onStart() { startRoutine("LoadNewScene", LoadNewScene()); }

toy::Routine IntroComputer::LoadNewScene() {
    co_await toy::seconds(CAPTION_DELAY);
    startRoutine("LoadingAnimation", LoadingAnimation());
    co_await toy::seconds(LOAD_DELAY);
    toy::AsyncLoad load = world().scenes().loadAsync(MENU_SCENE);
    while (!load.isDone()) co_await toy::seconds(CHECK_TIME);
    BeginUnfade();
}

toy::Routine IntroComputer::LoadingAnimation() { return LoadingCaption::Cycle(LoadingText, "IntroComputer"); }

// The overlay goes when its logo (or, without one, its image) is clear.
void IntroComputer::BeginUnfade() {
    toy::TweenHandle last;
    if (texture) last = UiTweens::fadeAlpha(*texture, 0, FADE_TIME);
    // Replaces the image's handle when both exist; the two fades share FADE_TIME, so waiting for
    // one is enough.
    if (logo) last = UiTweens::fadeAlpha(*logo, 0, FADE_TIME);
    if (LoadingText) UiTweens::fadeAlpha(*LoadingText, 0, FADE_TIME);
    // With neither image nor logo there is nothing to wait for, so the overlay goes at once.
    if (!last) {
        Finish();
        return;
    }
    // The callback holds a Ref and checks it, so it does nothing if the overlay is gone by then.
    last.onComplete([self = toy::Ref<IntroComputer>(this)] {
        if (self) self->Finish();
    });
}

void IntroComputer::Finish() {
    stopAllRoutines();
    world().destroy(&object());
}
