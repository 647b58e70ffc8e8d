// FollowCamera: moves its object (a camera) smoothly after a target, looking ahead
// sideways in the direction the target moves, and never below `yPosRestriction`. Without
// a target it looks for a "Player"-tagged object twice a second and stays put meanwhile.
// reset() parks the camera at (0, 0, -10) and stops following.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

namespace Helpers {

class FollowCamera : public toy::Behaviour {
    TOY_TYPE(FollowCamera)

public:
    static constexpr float kSearchInterval = 0.5f;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onLateUpdate() override;

    void FindPlayer();
    void reset();

    toy::Ref<toy::Transform> target;
    // Smoothing time, seconds.
    float damping = 1;
    // Look-ahead distance, world units.
    float lookAheadFactor = 3;
    // Units a second at which the look-ahead returns to zero.
    float lookAheadReturnSpeed = 0.5f;
    // Sideways target movement in one frame above which the look-ahead is set.
    float lookAheadMoveThreshold = 0.1f;
    float yPosRestriction = -1;
    float offsetZ = 0;
    toy::Vec3 lastTargetPosition{0, 0, 0};
    toy::Vec3 currentVelocity{0, 0, 0};
    toy::Vec3 lookAheadPos{0, 0, 0};
    float nextTimeToSearch = 0;
    bool follow = true;

private:
    // A target found later is measured as one set in the scene: the camera keeps its depth
    // and the first step sees no jump.
    void measureFrom(const toy::Transform& newTarget);
};

}  // namespace Helpers
