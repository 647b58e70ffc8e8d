/*
 * Tracks a press with one flag and turns its release into a counted return to the menu.
 */
#include "shell/home_button_script.h"

#include "shell/change_scene.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(HomeButtonScript);

void HomeButtonScript::OnChangeScene() {
    toy::World& world = toy::world();
    // Counted before the lookup, so the number rises even when no ChangeScene object is found.
    world.prefs().setInt(PLAYED_KEY, world.prefs().getInt(PLAYED_KEY, 0) + 1);
    toy::SceneObject* changeObject = world.findObject(CHANGE_SCENE_NAME);
    if (!changeObject) return;
    if (auto* change = changeObject->getComponent<ChangeScene>()) change->load(MENU_SCENE);
}

void HomeButtonScript::onPointerUp() {
    if (!isMouseDown) return;
    isMouseDown = false;
    OnChangeScene();
}
