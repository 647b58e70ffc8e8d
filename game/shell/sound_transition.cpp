/*
 * Plays `sound` through an audio source made on demand by source(), which also keeps the source's
 * clip equal to `sound`. playSound() sets isInit, and until then onUpdate() leaves the object
 * alone.
 */
#include "shell/sound_transition.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(SoundTransition);

void SoundTransition::describe(toy::Describe& d) {
    d.field("sound", sound);
    d.method("playSound", &SoundTransition::playSound);
}

void SoundTransition::onStart() {
    if (sound) source();
}

void SoundTransition::setSound(std::shared_ptr<toy::AudioClip> clip) {
    sound = std::move(clip);
    source();
}

void SoundTransition::playSound() {
    if (!sound) return;
    source().play();
    isInit = true;
    world().makePersistent(&object());
}

void SoundTransition::onUpdate() {
    // A source that has gone counts as ended, so a started object is not left behind.
    if (sound && isInit && (!soundSource || !soundSource->isPlaying())) world().destroy(&object());
}

toy::AudioSource& SoundTransition::source() {
    if (!soundSource) soundSource = object().addComponent<toy::AudioSource>();
    if (soundSource->clip() != sound) soundSource->setClip(sound);
    return *soundSource;
}
