// ModalAnimation: a panel that slides in from one screen length beyond an edge to where
// it rests, before its first frame and each time it is switched on after that, and
// slides out beyond an edge on hide(), switching itself off at the end (onCompleteExit
// runs then). Each move can play a sound as it starts.
#pragma once

#include <memory>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/tween/ease.h"
#include "toy/tween/tween_handle.h"

class ModalAnimation : public toy::Behaviour {
    TOY_TYPE(ModalAnimation)

public:
    enum class AnimationDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onEnable() override;

    void hide();

    float delay = 0;
    toy::Ease enterEase = toy::Ease::OutQuad;
    AnimationDirection enterDirection = AnimationDirection::Top;
    float enterDuration = 0.5f;
    std::shared_ptr<toy::AudioClip> enterSound;
    AnimationDirection exitDirection = AnimationDirection::Top;
    float exitDuration = 0.5f;
    std::shared_ptr<toy::AudioClip> exitSound;
    // Kept for the scenes that set it: the exit always eases in-flash.
    toy::Ease exitEase = toy::Ease::InFlash;
    toy::Event<> onCompleteExit;
    toy::Ref<toy::AudioSource> enterAudio;
    toy::Ref<toy::AudioSource> exitAudio;
    toy::TweenHandle tweener;
    bool runAgain = false;
    toy::Vec2 transformPositionOrigin{0, 0};

private:
    void show();
    // One screen width or height beyond `direction` from `from`, in screen pixels.
    toy::Vec2 offScreen(AnimationDirection direction, toy::Vec2 from) const;
    toy::Ref<toy::AudioSource> addAudio(const std::shared_ptr<toy::AudioClip>& clip);
};

TOY_ENUM_NAMES(ModalAnimation::AnimationDirection, "Top", "Right", "Bottom", "Left");
