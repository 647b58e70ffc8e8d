// Critically damped smoothing of a point towards a target, keeping a velocity per point:
// the step that hair strands and trailing lines take each frame. It never overshoots (a
// step that would pass the target lands on it and stops). The smoothing time is kept
// at 0.0001 s or more, so a zero speed or a zero-length frame cannot divide by zero.
#pragma once

#include <algorithm>

#include "toy/core/math.h"

inline toy::Vec3 smoothDamp(const toy::Vec3& current, const toy::Vec3& target, toy::Vec3& velocity,
                            float smoothTime, float dt) {
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const toy::Vec3 change = current - target;
    const toy::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    toy::Vec3 result = target + (change + temp) * e;
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = toy::Vec3(0);
    }
    return result;
}
