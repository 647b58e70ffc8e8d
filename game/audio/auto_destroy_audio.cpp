/*
 * Creates a separate sound object at start, gives it the clip, and later starts or destroys it.
 * The two components share the isPlay flag: this one sets it, and the sound object watches it to
 * know when it may remove itself.
 */
#include "audio/auto_destroy_audio.h"

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(AutoDestroyAudio);

void AutoDestroyAudio::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("audioClip", audioClip)
        .method("Play", &AutoDestroyAudio::Play)
        .method("destroy", &AutoDestroyAudio::destroy);
}

void AutoDestroyAudio::onStart() {
    gameObjectAudio = world().createObject(audioClip ? audioClip->name() : "none");
    autoDestroyAudioObject = gameObjectAudio->addComponent<AutoDestroyAudioObject>();
    // Relies on addComponent having already run the new component's onCreate, which is where its
    // audioSource is made.
    autoDestroyAudioObject->audioSource->setClip(audioClip);
}

void AutoDestroyAudio::Play() {
    if (!autoDestroyAudioObject || !autoDestroyAudioObject->audioSource) {
        toy::log::warning("AutoDestroyAudio on '", name(),
                          "': no sound object to play (not started, or gone)");
        return;
    }
    autoDestroyAudioObject->audioSource->play();
    // Arms the removal; without it the object would stay in the scene after the sound ends.
    autoDestroyAudioObject->isPlay = true;
}

void AutoDestroyAudio::destroy() {
    if (gameObjectAudio) world().destroy(gameObjectAudio.get());
}
