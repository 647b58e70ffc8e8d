// SoundTransition: a sound that outlives scene changes. Once playSound() starts it,
// the scene object becomes persistent and destroys itself when the clip has ended.
// Without a clip nothing plays and the object stays an ordinary scene object.
#pragma once

#include <memory>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class SoundTransition : public toy::Behaviour {
    TOY_TYPE(SoundTransition)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;

    void setSound(std::shared_ptr<toy::AudioClip> clip);
    void playSound();

    std::shared_ptr<toy::AudioClip> sound;
    toy::Ref<toy::AudioSource> soundSource;
    bool isInit = false;

private:
    // The source that plays `sound`, added to this object the first time one is needed.
    toy::AudioSource& source();
};
