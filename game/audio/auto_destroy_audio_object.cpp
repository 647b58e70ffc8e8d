/*
 * Adds an audio source at creation, then checks every update whether a started sound is over and
 * the object can go.
 */
#include "audio/auto_destroy_audio_object.h"

#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(AutoDestroyAudioObject);

void AutoDestroyAudioObject::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("isPlay", isPlay);
}

void AutoDestroyAudioObject::onCreate() { audioSource = object().addComponent<toy::AudioSource>(); }

void AutoDestroyAudioObject::onUpdate() {
    // Silence before isPlay is set does not count as an end; a source that has vanished afterwards
    // does.
    if (isPlay && (!audioSource || !audioSource->isPlaying())) world().destroy(&object());
}
