// AutoDestroyAudioObject: the separate sound object of an AutoDestroyAudio. It
// adds its own audio source at creation and, once playback has been started and
// has ended, destroys its scene object.
#pragma once

#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"

class AutoDestroyAudioObject : public toy::Behaviour {
    TOY_TYPE(AutoDestroyAudioObject)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    toy::Ref<toy::AudioSource> audioSource;
    // Playback was started.
    bool isPlay = false;
};
