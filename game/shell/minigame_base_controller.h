// MinigameBaseController: the base of the small games that a Game switches between.
// Before its first frame it takes the audio source of its object and runs Init;
// Restart starts the game over and Exit ends it when another controller takes over.
#pragma once

#include <memory>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class MinigameBaseController : public toy::Behaviour {
    TOY_TYPE(MinigameBaseController)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    virtual void Init() = 0;
    virtual void Restart() = 0;
    virtual void Exit() = 0;

    // Plays the clip from its start on audioSource; its length in seconds, to wait for it.
    float playAudioClip(std::shared_ptr<toy::AudioClip> audioClip);

    toy::Ref<toy::SceneObject> screenPanel;
    toy::Ref<toy::SceneObject> minigamePanel;
    toy::Ref<toy::AudioSource> audioSource;
    bool startFunctionRun = false;
};
