/*
 * Gives the derived games a common start and a way to play clips; onStart fetches the audio source
 * before Init, so an Init can already call playAudioClip.
 */
#include "shell/minigame_base_controller.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER_ABSTRACT(MinigameBaseController);

void MinigameBaseController::describe(toy::Describe& d) {
    d.field("screenPanel", screenPanel).field("minigamePanel", minigamePanel);
    d.method("Init", &MinigameBaseController::Init)
        .method("Restart", &MinigameBaseController::Restart)
        .method("Exit", &MinigameBaseController::Exit);
}

void MinigameBaseController::onStart() {
    audioSource = getComponent<toy::AudioSource>();
    startFunctionRun = true;
    Init();
}

float MinigameBaseController::playAudioClip(std::shared_ptr<toy::AudioClip> audioClip) {
    if (!audioClip) return 0;
    // Read before the pointer is moved away below, and returned even without an audio source, so a
    // caller waiting for the clip keeps its timing.
    const float length = audioClip->length();
    if (!audioSource) {
        toy::log::warning("MinigameBaseController: no audio source on '", name(), "' to play a clip");
        return length;
    }
    audioSource->setClip(std::move(audioClip));
    audioSource->play();
    return length;
}
