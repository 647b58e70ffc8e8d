// TGOScaleAnimation: a scale pulse, with an optional sound, each time the TouchGameObject on
// the same scene object takes a finger: out to `scale` and back in 0.5 s. Before its first
// frame it fills both slots of that TouchGameObject (the ended one with nothing to do);
// without one it does nothing. `scale` is set in the scene and must be positive.
#pragma once

#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class TouchGameObject;

class TGOScaleAnimation : public toy::Behaviour {
    TOY_TYPE(TGOScaleAnimation)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    float scale = 1;
    toy::Ref<toy::AudioSource> audioSource;
    toy::Vec3 originalScale{1, 1, 1};
    toy::Ref<TouchGameObject> touchGameObject;

private:
    void touchBegan();
};
