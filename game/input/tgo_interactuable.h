// TGOInteractuable: scene-configured reactions of the TouchGameObject on its object: each take
// (at most one per `timeTouch` s) scales, wiggles, moves, sounds, sparkles, vibrates and fires
// "enter" on animators, as switched on. Scale and move go out and back at once, or with
// `AnimOnTouchEnd` stay out until the finger lets go. It fills both slots before its first frame.
#pragma once

#include <string>
#include <vector>

#include "toy/anim/animator.h"
#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class TouchGameObject;

namespace Helpers {

class TGOInteractuable : public toy::Behaviour {
    TOY_TYPE(TGOInteractuable)

public:
    static constexpr const char* TRIGGER_ANIM = "enter";

    void describe(toy::Describe& d) override;
    void onStart() override;

    bool AnimOnTouchEnd = false;
    bool canScale = false;
    float scale = 1;
    bool canMove = false;
    toy::Vec3 move{0, 0, 0};
    bool canRotate = false;
    // Degrees.
    float angleRot = 0;
    bool hasAnimator = false;
    std::vector<toy::Ref<toy::Animator>> anim;
    bool canVibrate = false;
    // Milliseconds.
    int vibrateTime = 0;
    // Base duration of the reactions, seconds.
    float time = 0;
    // Seconds between two accepted touches.
    float timeTouch = 0.2f;
    toy::Ref<toy::AudioSource> audioSource;
    // 0 keeps the audio source's pitch.
    float pitch = 0;
    // The clip for the scene's AudioManager when there is no audioSource.
    std::string tagAudio;
    // Move the particle system to the object before playing it.
    bool particlePos = false;
    toy::Ref<toy::ParticleSystem> particle;
    toy::Vec3 originalScale{1, 1, 1};
    // Degrees about z.
    float originalRotation = 0;
    toy::Vec3 originalPosition{0, 0, 0};
    // Game time of the last accepted touch.
    float timeElpse = 0;
    toy::Ref<TouchGameObject> touchGameObject;

private:
    void touchReaction();
    void releaseReaction();
    // The scale or move tween's loops: out and back, or out only when the release brings it back.
    int outLoops() const { return AnimOnTouchEnd ? 1 : 2; }
    // To angleRot, to minus angleRot, back to originalRotation, a third of `time` each.
    void wiggle();
    void playSound();
    void fireAnimators();
};

}  // namespace Helpers
