// AnimateGameObject: one tween per scene object, configured in the scene: a slide back
// and forth about the start (Transition), a turn (Rotation) or a growth (Scale). The
// tween is made before the first frame and carries the id "general_" + the object's
// name, so scene code can address it; with playInit off it waits, paused, for Play().
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/tween/rotate_mode.h"
#include "toy/tween/tween_handle.h"

class AnimateGameObject : public toy::Behaviour {
    TOY_TYPE(AnimateGameObject)

public:
    enum class TypeAnimation { Transition = 0, Rotation = 1, Scale = 2 };
    enum class OrientationType { X = 0, Y = 1 };

    void describe(toy::Describe& d) override;
    void onStart() override;

    void Pause();
    // Plays the tween again from its beginning, delay included, and keeps it after it ends.
    void Play();

    TypeAnimation typeAnimation = TypeAnimation::Transition;
    int autoPlay = 0;  // read by nothing; scenes still set it
    toy::Ease ease = toy::Ease::OutQuad;
    float duration = 0;
    float delay = 0;
    bool repeat = false;
    bool playInit = true;
    bool infinite = false;
    int loops = 2;
    bool localAnimation = false;
    toy::LoopType loopType = toy::LoopType::Restart;
    bool invertedInit = false;
    float transitionRange = 0;
    OrientationType transitionOrientation = OrientationType::X;
    float scale = 1.5f;
    float rotationRange = 0;
    toy::RotateMode rotateMode = toy::RotateMode::Fast;
    toy::TweenHandle tweener;

private:
    void startTransition();
    // The transition's axis, in local or world coordinates as the scene says.
    float coordinate() const;
    toy::TweenHandle moveCoordinate(float to, float seconds);
    void configure(toy::TweenHandle& tween);
};

TOY_ENUM_NAMES(AnimateGameObject::TypeAnimation, "Transition", "Rotation", "Scale");
TOY_ENUM_NAMES(AnimateGameObject::OrientationType, "X", "Y");
