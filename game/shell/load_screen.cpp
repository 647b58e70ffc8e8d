/*
 * Collects the splash's images at start, then waits briefly before asking for the scene change and
 * announcing the hide. fade() works on that collected list, so images added later are not reached.
 */
#include "shell/load_screen.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(LoadScreen);

void LoadScreen::describe(toy::Describe& d) { d.field("onHide", onHide).method("fade", &LoadScreen::fade); }

void LoadScreen::onStart() {
    image = getComponent<toy::UiImage>();
    changeScene = getComponent<ChangeScene>();
    if (image) logoColor = image->color();
    imageChilds.clear();
    for (toy::UiImage* child : object().getComponentsInChildren<toy::UiImage>(true))
        imageChilds.push_back(child);
    // Checked after the images are collected, so fade() still works on a splash without a
    // ChangeScene.
    if (!changeScene) {
        toy::log::warning("LoadScreen: no ChangeScene on '", name(), "'; the splash leads nowhere");
        return;
    }
    startRoutine("hide", hide());
}

toy::Routine LoadScreen::hide() {
    co_await toy::seconds(HIDE_DELAY);
    if (changeScene) changeScene->load();
    onHide.invoke();
}

void LoadScreen::fade(float alpha) {
    if (image) image->setAlpha(alpha);
    for (const auto& child : imageChilds) {
        // An image destroyed since the start is skipped.
        if (!child) continue;
        childColor = child->color();
        child->setColor(childColor.withAlpha(alpha));
    }
}
