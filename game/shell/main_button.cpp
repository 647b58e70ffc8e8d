/*
 * Turns a tap on a menu icon into a scene change. Callbacks set in onCreate note where a touch
 * began and how far away it ended; a tap plays the sound and schedules goToGame, which works out
 * the scene from the object's name.
 */
#include "shell/main_button.h"

#include <optional>

#include "ads/interstitial.h"
#include "input/touch_handler_extended.h"
#include "shell/change_scene.h"
#include "shell/icon_name.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/random.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(MainButton);

void MainButton::describe(toy::Describe& d) {
    d.field("hasMultipleNames", hasMultipleNames).field("gameNames", gameNames);
    d.method("goToGame", &MainButton::goToGame);
}

void MainButton::onCreate() {
    TouchHandlerExtended::Init();
    touchGameObject = getComponent<TouchGameObject>();
    if (touchGameObject) {
        touchGameObject->forceThroughUI = true;
        // The callbacks capture a bare pointer to this button, so they must not be called after it
        // is destroyed.
        touchGameObject->touchBeganCallback = [this](int finger, toy::Vec2 p) { touchBegan(finger, p); };
        touchGameObject->touchEndedCallback = [this](int finger, toy::Vec2 p) { touchEnded(finger, p); };
    } else {
        toy::log::warning("MainButton: no TouchGameObject on '", name(), "'; the icon cannot be touched");
    }
    audioSource = getComponent<toy::AudioSource>();
    // Renaming the object picks the game, because goToGame reads name() at launch.
    if (hasMultipleNames && !gameNames.empty())
        object().setName(gameNames[world().random().range(0, int(gameNames.size()))]);
}

// The finger is ignored, so a second touch replaces the start point of the first.
void MainButton::touchBegan(int, toy::Vec2 position) { initTouch = position; }

void MainButton::touchEnded(int, toy::Vec2 position) {
    if (glm::distance(position, initTouch) > MAX_TAP_DISTANCE) return;
    if (audioSource) audioSource->play();
    // The method is named by a string, which must match the one registered in describe().
    invoke("goToGame", GO_DELAY);
}

void MainButton::goToGame() {
    const std::optional<std::string> scene = IconName::sceneOf(name());
    if (!scene) return;
    // The interstitial's pacing counts from this launch.
    Interstitial::lastTime = world().time();
    toy::SceneObject* changeObject = world().findObject(CHANGE_SCENE_NAME);
    if (!changeObject) return;
    if (auto* change = changeObject->getComponent<ChangeScene>()) change->load(*scene);
}
