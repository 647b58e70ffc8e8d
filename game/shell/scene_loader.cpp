/*
 * Starts a delayed background load from onStart and pulses the caption in onUpdate meanwhile; the
 * routine gives control back each frame while it waits, so the two run side by side.
 */
#include "shell/scene_loader.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(SceneLoader);

void SceneLoader::describe(toy::Describe& d) { d.field("scene", scene).field("loadingText", loadingText); }

void SceneLoader::onStart() {
    loadScene = true;
    startRoutine("loadAfterDelay", loadAfterDelay());
}

void SceneLoader::onUpdate() {
    if (!loadScene || !loadingText) return;
    const float half = PULSE_PERIOD / 2;
    // At t = 2.5 the remainder is 0.5, its distance from half is 0.5 and alpha is 0.5.
    const float alpha = 1 - std::abs(std::fmod(world().time(), PULSE_PERIOD) - half) / half;
    loadingText->setColor(loadingText->color().withAlpha(alpha));
}

toy::Routine SceneLoader::loadAfterDelay() {
    co_await toy::seconds(LOAD_DELAY);
    toy::AsyncLoad load = world().scenes().loadAsync(scene);
    while (!load.isDone()) co_await toy::nextFrame();
}
