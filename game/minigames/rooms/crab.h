// Crab: walks to and fro over 2 units centred on where it started (`velocity` units a
// second). Tapped (its touch control calls OnTouch), it stops, plays "crab" and dances
// "happy" once, then walks on from where it stopped; taps during the dance are ignored.
#pragma once

#include "toy/anim/skeleton_animation.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/routine.h"

class Crab : public toy::Behaviour {
    TOY_TYPE(Crab)

public:
    struct Animations {
        static constexpr const char* HAPPY = "happy";
        static constexpr const char* IDLE = "idle";
    };
    // Half the walk, either side of the start.
    static constexpr float WALK_REACH = 1;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void OnTouch();

    toy::Ref<toy::SkeletonAnimation> skeletonAnimation;
    bool canTouch = false;
    bool canMove = false;
    bool goRight = false;
    toy::Vec2 originPos{0, 0};
    float velocity = 1;

private:
    toy::Routine dance();
};
