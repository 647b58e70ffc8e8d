// SenoidalAnimation: a sine-wave bob along x and/or y about the world position the
// object had at creation, and a sine sway of its z angle about its angle then. With
// activeWithDistance it moves only while `target` is within minDistance (x and y), and
// stays where the wave left it otherwise; the phase is `progress`, in seconds.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class SenoidalAnimation : public toy::Behaviour {
    TOY_TYPE(SenoidalAnimation)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    bool work = true;
    bool sinInX = true;
    float velocityInX = 1;
    float factorOfX = 1;
    bool sinInY = false;
    float velocityInY = 1;
    float factorOfY = 1;
    bool sinInAngle = false;
    float rps = 1;
    float rangeOfAngle = 45;
    bool activeWithDistance = false;
    float minDistance = 5;
    bool startValueWithDistance = false;
    float startValue = 0;
    toy::Ref<toy::Transform> target;
    float progress = 0;
    float startAngle = 0;
    bool hasCome = false;
    toy::Vec3 position{0, 0, 0};

private:
    void wave();
};
