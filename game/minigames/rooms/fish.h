// Fish: swims across the room from one turning line to the other (`leftPos`'s x and its
// mirror image, minus that x), at `velocity` units a second, then pauses 0.5 to 3 s and
// starts again from a random side, mirrored when it swims left, at a new height within
// 1 unit of where it started.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class Fish : public toy::Behaviour {
    TOY_TYPE(Fish)

public:
    static constexpr float HEIGHT_RANGE = 1;
    static constexpr float MIN_PAUSE = 0.5f;
    static constexpr float MAX_PAUSE = 3;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;

    void SetMoveDirection();

    float velocity = 1;
    toy::Ref<toy::Transform> leftPos;
    bool goRight = false;
    bool canMove = false;
    toy::Vec2 originPos{0, 0};
};
