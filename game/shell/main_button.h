// MainButton: a world-space menu icon (with a TouchGameObject and an audio source). A touch
// that lifts within 0.1 world units of where it began plays the source and, 0.35 s later,
// opens the minigame its name names (IconName) through the scene's "ChangeScene"; a longer
// travel is a drag. With `hasMultipleNames` it takes a random name of `gameNames` at creation.
#pragma once

#include <string>
#include <vector>

#include "input/touch_game_object.h"
#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class MainButton : public toy::Behaviour {
    TOY_TYPE(MainButton)

public:
    static constexpr float MAX_TAP_DISTANCE = 0.1f;
    static constexpr float GO_DELAY = 0.35f;
    static constexpr const char* CHANGE_SCENE_NAME = "ChangeScene";

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void goToGame();

    bool hasMultipleNames = false;
    std::vector<std::string> gameNames;
    toy::Ref<TouchGameObject> touchGameObject;
    toy::Ref<toy::AudioSource> audioSource;
    toy::Vec2 initTouch{0, 0};

private:
    void touchBegan(int fingerId, toy::Vec2 position);
    void touchEnded(int fingerId, toy::Vec2 position);
};
