/*
 * Settles at creation which of two home buttons serves the scene, and at start moves the parent
 * canvas to the front sorting layer. Both buttons end in the same static OnChangeScene, so the
 * return is counted and loaded alike.
 */
#include "shell/global_back_button.h"

#include "shell/home_button_script.h"
#include "shell/scene_lookup.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/ui_image.h"

TOY_REGISTER(GlobalBackButton);

void GlobalBackButton::describe(toy::Describe& d) {
    d.method("BackToMainMenu", &GlobalBackButton::BackToMainMenu);
}

void GlobalBackButton::onCreate() {
    // This button may carry the name itself; only another object is the scene's own button.
    toy::SceneObject* sceneButton = SceneLookup::find(SCENE_HOME_BUTTON_NAME, &object());
    if (!sceneButton) return;
    // Added only when missing, since a second script on the object would handle the same press
    // again.
    if (!sceneButton->getComponent<HomeButtonScript>()) sceneButton->addComponent<HomeButtonScript>();
    if (auto* image = getComponent<toy::UiImage>()) image->setEnabled(false);
}

void GlobalBackButton::onStart() {
    toy::Transform* parent = transform().parent();
    if (!parent) return;
    // Only the direct parent is looked at; a canvas further up keeps its layer.
    if (auto* canvas = parent->object().getComponent<toy::Canvas>())
        canvas->setSortingLayerName(CANVAS_SORTING_LAYER);
}

void GlobalBackButton::BackToMainMenu() { HomeButtonScript::OnChangeScene(); }
