/*
 * Runs the fade as a small state machine over alpha: onOverlay moves and draws it, and onUpdate
 * acts when it reaches either end. isActive spans the whole fade, while isFullFade records that
 * the covered callback has run.
 */
#include "shell/fade_local_transition.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/render/overlay.h"
#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(FadeLocalTransition);

void FadeLocalTransition::describe(toy::Describe& d) {
    d.field("fadeOutTexture", fadeOutTexture).field("fadeSpeed", fadeSpeed).field("drawDepth", drawDepth);
    d.field("fadeDir", fadeDir);
    d.method("BeginFade", &FadeLocalTransition::BeginFade)
        .method("forceFadeIn", &FadeLocalTransition::forceFadeIn);
}

void FadeLocalTransition::onCreate() {
    world().system<toy::Renderer>();  // its overlay pass draws the fade
}

void FadeLocalTransition::onStart() {
    // A fade begun before this first frame (by another behaviour's start) keeps running.
    if (isActive) return;
    object().setActive(false);
    isFadeComplete = true;
}

bool FadeLocalTransition::BeginFade() {
    if (isActive) return false;
    if (!fadeOutTexture)
        toy::log::warning("FadeLocalTransition: no fadeOutTexture on '", name(), "'; nothing is drawn");
    object().setActive(true);
    isActive = true;
    isFullFade = false;
    fadeDir = 1;
    // Starting above 0 keeps onUpdate from taking the new fade for a finished one before the
    // overlay has raised alpha.
    alpha = 0.1f;
    isFadeComplete = false;
    return true;
}

void FadeLocalTransition::onUpdate() {
    // The exact comparison holds because the clamp in onOverlay lands on exactly 0 or 1.
    if (alpha == 1) {
        if (isFullFade) return;
        if (fadeOutCallback) fadeOutCallback();
        isFullFade = true;
        fadeDir = -1;
    }
    if (alpha == 0 && isActive) {
        // The state is reset before the callback runs, so the callback can begin another fade.
        isActive = false;
        object().setActive(false);
        isFadeComplete = true;
        if (fadeCompleteCallback) fadeCompleteCallback();
    }
}

void FadeLocalTransition::onOverlay() {
    // Alpha moves even without a texture, so the callbacks still come. At speed 0.8, covering from
    // 0.1 takes 1.125 seconds and clearing 1.25.
    alpha = std::clamp(alpha + fadeSpeed * float(fadeDir) * world().deltaTime(), 0.0f, 1.0f);
    if (!fadeOutTexture) return;
    const toy::Screen& screen = world().screen();
    toy::Overlay::drawTexture({0, 0, float(screen.width), float(screen.height)}, fadeOutTexture,
                              toy::Color::white().withAlpha(alpha), drawDepth);
}
