// AutoDestroyAudio: a one-shot sound that lives on its own scene object at the
// scene root, so it can finish after its owner is gone. The sound object is made
// before the first frame, named after the clip ("none" without one), and removes
// itself once a Play() has ended; destroy() removes it at once.
#pragma once

#include <memory>

#include "audio/auto_destroy_audio_object.h"
#include "toy/audio/audio_clip.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class AutoDestroyAudio : public toy::Behaviour {
    TOY_TYPE(AutoDestroyAudio)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    void Play();
    void destroy();

    std::shared_ptr<toy::AudioClip> audioClip;
    toy::Ref<toy::SceneObject> gameObjectAudio;
    toy::Ref<AutoDestroyAudioObject> autoDestroyAudioObject;
};
