// Jellyfish: bobs up and down 1.5 units either side of where it was made, at `velocity`
// units a second. Tapped (its touch control calls OnTouch), it stops, plays "jellyfish"
// and its "attack" once, then bobs on; a tap during an attack starts another one.
#pragma once

#include "toy/anim/skeleton_animation.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/routine.h"

class Jellyfish : public toy::Behaviour {
    TOY_TYPE(Jellyfish)

public:
    struct Animations {
        static constexpr const char* ATTACK = "attack";
        static constexpr const char* IDLE = "idle";
    };
    static constexpr float BOB_REACH = 1.5f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    void OnTouch();

    bool canMove = true;
    bool canTouch = false;
    bool goUp = true;
    toy::Vec2 originPos{0, 0};
    float velocity = 1;
    toy::Ref<toy::SkeletonAnimation> skeletonAnimation;

private:
    toy::Routine attack();
};
