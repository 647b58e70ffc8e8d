/*
 * Turns each tap into a volume fade: `isPlaying` flips at once, while `canTouch` stays off until
 * the fade's callback, so a second tap cannot start an opposite fade.
 */
#include "minigames/rooms/sound_item.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void SoundItem::describe(toy::Describe& d) {
    d.field("audioClips", audioClips)
        .field("particleSystem", particleSystem)
        .method("PlaySound", &SoundItem::PlaySound);
}

void SoundItem::onCreate() {
    audioSource = getComponent<toy::AudioSource>();
    isPlaying = false;
    canTouch = true;
    if (!audioSource)
        toy::log::warning("SoundItem on '", object().path(), "': no AudioSource; it stays silent");
}

void SoundItem::PlaySound() {
    toy::AudioSource* source = audioSource.get();
    if (!canTouch || !source) return;
    canTouch = false;
    toy::Ref<SoundItem> self = this;
    if (isPlaying) {
        isPlaying = false;
        RoomTools::FadeVolume(*source, 0, FADE_SECONDS).onComplete([self] {
            if (!self) return;
            // Stopped only here, once the volume has reached 0, so that the sound does not break
            // off.
            if (self->particleSystem) self->particleSystem->stop();
            if (self->audioSource) self->audioSource->stop();
            self->canTouch = true;
        });
        return;
    }
    isPlaying = true;
    // A clip is drawn at each start; with an empty list the source keeps the one it has.
    if (!audioClips.empty()) source->setClip(audioClips[world().random().range(0, int(audioClips.size()))]);
    if (particleSystem) particleSystem->play();
    source->play();
    // Starts from the source's present volume, which is 0 after an earlier fade-out.
    RoomTools::FadeVolume(*source, 1, FADE_SECONDS).onComplete([self] {
        if (self) self->canTouch = true;
    });
}

TOY_REGISTER(SoundItem);
