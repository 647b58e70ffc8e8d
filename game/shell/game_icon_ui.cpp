/*
 * Turns a click on an icon into a launch: the object's name gives the scene, and the loading
 * screen, found by name, carries out the change.
 */
#include "shell/game_icon_ui.h"

#include <optional>
#include <string>

#include "shell/game_loading_screen.h"
#include "shell/icon_name.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(GameIconUI);

void GameIconUI::onUiPointerClick(const toy::PointerEvent&) {
    const std::optional<std::string> scene = IconName::sceneOf(name());
    if (!scene) return;
    // Saved before the loading screen is looked up, so the position is kept even when no
    // transition follows.
    if (toy::SceneObject* grid = world().findObject(GRID_NAME); grid && grid->transform().rect())
        world().prefs().setFloat(MENU_Y_POS_KEY, grid->transform().rect()->anchoredPosition.y);
    toy::SceneObject* screenObject = world().findObject(LOADING_SCREEN_NAME);
    if (!screenObject) return;
    if (auto* screen = screenObject->getComponent<GameLoadingScreen>()) screen->doTransitionToMg(*scene);
}
