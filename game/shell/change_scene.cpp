#include "shell/change_scene.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ChangeScene);

void ChangeScene::describe(toy::Describe& d) {
    d.field("sceneName", sceneName)
        .field("runOnClick", runOnClick)
        .field("hasFadeTransition", hasFadeTransition)
        .field("beforeChange", beforeChange)
        .field("sound", sound);
    d.method("load", static_cast<void (ChangeScene::*)()>(&ChangeScene::load))
        .method("load", static_cast<void (ChangeScene::*)(const std::string&)>(&ChangeScene::load));
}

void ChangeScene::onStart() {
    button = getComponent<toy::Button>();
    if (!button && runOnClick) button = object().addComponent<toy::Button>();
    if (hasFadeTransition) {
        fade = FadeSprite::instance.get();
        if (fade) {
            // The curtain outlives this scene: its callback must not reach a destroyed ChangeScene.
            fade->fadeOutCallback = [self = toy::Ref<ChangeScene>(this)] {
                if (self) self->LoadScene();
            };
            if (runOnClick)
                button->onClick.add(
                    [this] {
                        beginFade();
                        playSound();
                    },
                    this);
        } else {
            logMissingCurtain();
        }
    } else if (runOnClick) {
        button->onClick.add(
            [this] {
                LoadScene();
                playSound();
            },
            this);
    }
    if (sound) {
        audio = object().addComponent<toy::AudioSource>();
        audio->setPlayOnAwake(false);
        audio->setClip(sound);
    }
}

void ChangeScene::load(const std::string& scene) {
    // The new name stays, so later clicks and plain load() calls go to this scene too.
    sceneName = scene;
    load();
}

void ChangeScene::load() {
    if (!hasFadeTransition)
        LoadScene();
    else if (fade)
        beginFade();
    else {
        // A scene started on its own has no curtain: the change still happens, uncovered,
        // rather than leaving a home button that does nothing.
        logMissingCurtain();
        LoadScene();
    }
    playSound();
}

// The next scene's sounds and pictures are made while the curtain comes down.
void ChangeScene::beginFade() {
    world().scenes().prepare(sceneName);
    if (fade) fade->BeginFade();
}

void ChangeScene::LoadScene() {
    // Listeners run before sceneName is read, so one that changes it redirects this load.
    beforeChange.invoke();
    world().scenes().load(sceneName);
}

void ChangeScene::playSound() {
    if (sound && audio) audio->play();
}

void ChangeScene::logMissingCurtain() const {
    toy::log::error("Add FadeTransition obj, or unselect hasFadeTransition");
}
