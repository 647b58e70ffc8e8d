// AnimateUI: one tween per UI element, configured in the scene: an entrance from (or
// an exit to) one screen length off screen, a slide back and forth in local
// coordinates that can mirror the element at each turn, a turn or a growth. The tween
// carries the id "general_ui_" + the element's name. A tween that ran once to its end
// runs again from the start the next time the element is enabled.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/tween/rotate_mode.h"
#include "toy/tween/tween_handle.h"

class AnimateUI : public toy::Behaviour {
    TOY_TYPE(AnimateUI)

public:
    enum class TypeAnimation { Entrance = 0, Transition = 1, Rotation = 2, Scale = 3 };
    enum class EntranceDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };
    enum class EntranceOrientation { In = 0, Out = 1 };
    enum class OrientationType { X = 0, Y = 1 };

    void describe(toy::Describe& d) override;
    void onEnable() override;
    void onStart() override;

    void stop();
    // Plays the tween again from its beginning, delay included, and keeps it after it ends.
    void play();

    TypeAnimation typeAnimation = TypeAnimation::Entrance;
    int autoPlay = 0;  // read by nothing; scenes still set it
    toy::Ease ease = toy::Ease::OutQuad;
    float duration = 0;
    float delay = 0;
    bool playInit = false;
    bool repeat = false;
    bool infinite = false;
    int loops = 2;
    toy::LoopType loopType = toy::LoopType::Restart;
    bool invertedInit = false;
    EntranceDirection entranceDirection = EntranceDirection::Top;
    EntranceOrientation entranceOrientation = EntranceOrientation::In;
    OrientationType transitionOrientation = OrientationType::X;
    float transitionRange = 0;
    bool transitionBackEffect = false;
    float scale = 1.5f;
    float rotationRange = 0;
    toy::RotateMode rotateMode = toy::RotateMode::Fast;
    toy::TweenHandle tweener;
    bool runAgain = false;

private:
    void animate();
    void startEntrance();
    void startTransition();
    // Turns the element's face over on the transition's axis.
    void invertSprite();
    void configure(toy::TweenHandle& tween);
};

TOY_ENUM_NAMES(AnimateUI::TypeAnimation, "Entrance", "Transition", "Rotation", "Scale");
TOY_ENUM_NAMES(AnimateUI::EntranceDirection, "Top", "Right", "Bottom", "Left");
TOY_ENUM_NAMES(AnimateUI::EntranceOrientation, "In", "Out");
TOY_ENUM_NAMES(AnimateUI::OrientationType, "X", "Y");
