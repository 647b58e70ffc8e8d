/*
 * Moves the curtain by tweening alpha and polling the result. BeginFade starts the tweens towards
 * 1, onUpdate watches the texture for the exact end values 1 and 0, and BeginUnfade starts the way
 * back. Only the texture's alpha moves the state on; the logo and the caption follow with the same
 * duration. isFullFade and isActive keep the covered and the clear end from being handled again on
 * later frames.
 */
#include "shell/fade_sprite.h"

#include "shell/loading_caption.h"
#include "shell/ui_tweens.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(FadeSprite);

void FadeSprite::describe(toy::Describe& d) {
    d.field("texture", texture).field("logo", logo).field("LoadingText", LoadingText);
    d.method("BeginFade", &FadeSprite::BeginFade)
        .method("BeginUnfade", &FadeSprite::BeginUnfade)
        .method("Activar", &FadeSprite::Activar);
}

void FadeSprite::onCreate() {
    // Made now, not inside a UI click that begins a fade: the frame walks its systems then.
    world().system<toy::TweenManager>();
    world().makePersistent(&object());
    if (instance.get() && instance.get() != this) {
        world().destroy(&object());
        return;
    }
    instance = this;
}

void FadeSprite::onStart() {
    isActive = false;
    isFadeComplete = true;
    object().setActive(false);
    isReady = true;
}

void FadeSprite::BeginFade() {
    if (!texture) {
        toy::log::warning("FadeSprite: no texture set on '", name(),
                          "'; the curtain cannot cover the screen");
        return;
    }
    // Switched on before the routine and the invoke start, because onStart and the end of each
    // fade leave the object off.
    object().setActive(true);
    texture->object().setActive(true);
    isFullFade = false;
    fadeAll(1);
    startRoutine("LoadingAnimation", LoadingAnimation());
    isFadeComplete = false;
    // Just after the start alpha may still be 0, which onUpdate would take for a finished
    // uncovering, so isActive follows 0.1 s later.
    invoke("Activar", ACTIVATE_DELAY);
}

void FadeSprite::onUpdate() {
    if (!texture) return;
    if (texture->alpha() == 1 && !isFullFade) {
        if (fadeOutCallback) fadeOutCallback();
        isFullFade = true;
        invoke("BeginUnfade", COVERED_TIME);
    }
    if (texture->alpha() == 0 && isActive) {
        isActive = false;
        texture->object().setActive(false);
        object().setActive(false);
        isFadeComplete = true;
        if (fadeCompleteCallback) fadeCompleteCallback();
    }
}

// A scene change started under the curtain is seen only once it has happened.
void FadeSprite::BeginUnfade() {
    // A change still pending after 0.8 s is asked about every 0.05 s: one done at 0.97 s is
    // uncovered at about 1 s.
    if (world().scenes().hasPending()) {
        invoke("BeginUnfade", PENDING_CHECK_TIME);
        return;
    }
    fadeAll(0);
}

toy::Routine FadeSprite::LoadingAnimation() { return LoadingCaption::Cycle(LoadingText, "FadeSprite"); }

void FadeSprite::Activar() { isActive = true; }

// Uncovering ends the caption cycles when the logo (or, without one, the image) is clear.
void FadeSprite::fadeAll(float alpha) {
    if (LoadingText) UiTweens::fadeAlpha(*LoadingText, alpha, FADE_TIME);
    toy::TweenHandle image;
    if (texture) image = UiTweens::fadeAlpha(*texture, alpha, FADE_TIME);
    if (logo) image = UiTweens::fadeAlpha(*logo, alpha, FADE_TIME);
    // The callback holds a Ref instead of a bare this, as the curtain may be destroyed before the
    // tween ends.
    if (alpha == 0)
        image.onComplete([self = toy::Ref<FadeSprite>(this)] {
            if (self) self->stopAllRoutines();
        });
}
