// SoundItem: a room toy that plays one of its clips when tapped (fading in over 0.5 s,
// with its particles) and fades out and stops when tapped again. Taps during a fade are
// ignored. Its touch control in the scene calls PlaySound().
#pragma once

#include <memory>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class SoundItem : public toy::Behaviour {
    TOY_TYPE(SoundItem)

public:
    static constexpr float FADE_SECONDS = 0.5f;

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void PlaySound();

    toy::Ref<toy::AudioSource> audioSource;
    bool isPlaying = false;
    bool canTouch = true;
    std::vector<std::shared_ptr<toy::AudioClip>> audioClips;
    toy::Ref<toy::ParticleSystem> particleSystem;
};
