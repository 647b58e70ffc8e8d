/*
 * Moves alpha in onOverlay and acts on its two ends in onUpdate, in one of two modes. A local fade
 * turns back on forceFadeIn, switches itself off when clear and can be begun again. A non-local
 * one becomes persistent at full cover, turns back when a scene has loaded and destroys its object
 * when clear. isComplete records that the covered callback has run, not that the fade is over.
 */
#include "shell/fade_transition.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/render/overlay.h"
#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(FadeTransition);

void FadeTransition::describe(toy::Describe& d) {
    d.field("fadeOutTexture", fadeOutTexture).field("fadeSpeed", fadeSpeed).field("isLocal", isLocal);
    d.field("drawDepth", drawDepth).field("fadeDir", fadeDir);
    d.method("BeginFade", &FadeTransition::BeginFade).method("forceFadeIn", &FadeTransition::forceFadeIn);
}

void FadeTransition::onCreate() {
    world().system<toy::Renderer>();  // its overlay pass draws the fade
    world().scenes().sceneLoaded.add(this, &FadeTransition::OnSceneLoaded);
}

void FadeTransition::onStart() {
    // A fade begun before this first frame (by another behaviour's start) keeps running.
    if (!isActive) object().setActive(false);
}

bool FadeTransition::BeginFade() {
    if (isActive) return false;
    if (!fadeOutTexture)
        toy::log::warning("FadeTransition: no fadeOutTexture on '", name(), "'; nothing is drawn");
    object().setActive(true);
    isActive = true;
    // Just above 0, so that onUpdate does not see a finished fade before the overlay has raised
    // alpha.
    alpha = 0.01f;
    if (isLocal) {
        isComplete = false;
        fadeDir = 1;
    }
    return true;
}

void FadeTransition::forceFadeIn() {
    // Ignored for a non-local fade, which must stay covered until the next scene has loaded.
    if (isLocal) fadeDir = -1;
}

void FadeTransition::onUpdate() {
    if (alpha == 1) {
        if (isComplete) return;
        // Done before the callback, so that a scene load started there does not take this object
        // with it.
        if (!isLocal) world().makePersistent(&object());
        if (fadeOutCallback) fadeOutCallback();
        isComplete = true;
    }
    if (alpha == 0 && isActive) {
        if (!isLocal) {
            world().destroy(&object());
            return;
        }
        // Cleared before the callback, so that BeginFade called from there is accepted.
        isActive = false;
        object().setActive(false);
        if (fadeCompleteCallback) fadeCompleteCallback();
    }
}

void FadeTransition::onOverlay() {
    // The clamp gives the exact 0 and 1 that onUpdate compares with. Alpha moves even without a
    // texture, so the fade still runs its course.
    alpha = std::clamp(alpha + fadeSpeed * float(fadeDir) * world().deltaTime(), 0.0f, 1.0f);
    if (!fadeOutTexture) return;
    const toy::Screen& screen = world().screen();
    toy::Overlay::drawTexture({0, 0, float(screen.width), float(screen.height)}, fadeOutTexture,
                              toy::Color::white().withAlpha(alpha), drawDepth);
}

void FadeTransition::onDestroy() {
    // Pairs with the registration in onCreate; without it the scene manager would keep a handler
    // for a destroyed behaviour.
    world().scenes().sceneLoaded.remove(this, &FadeTransition::OnSceneLoaded);
}

// Only a load during a fade counts: the notice of the fade's own scene, sent after the
// fade was created, must not turn its first fade around.
void FadeTransition::OnSceneLoaded(const std::string&) {
    if (!isLocal && isActive) fadeDir = -1;
}
