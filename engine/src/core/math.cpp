/*
 * Angle and motion helpers that take and return degrees and work in radians inside.
 * quatFromEuler() and eulerFromQuat() share one axis order, so a change to either must be mirrored
 * in the other.
 */
#include "toy/core/math.h"

#include <algorithm>
#include <cmath>

namespace toy {

Quat quatFromEuler(const Vec3& d) {
    const Quat x = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    const Quat y = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    const Quat z = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    // Applied to a vector, the roll about z comes first, then x, then y.
    return y * x * z;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of y * x * z: pitch about x first, then yaw and roll.
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    // Looking straight up or down, yaw and roll turn about the same axis. Roll is then set to 0
    // and yaw carries the whole turn.
    if (std::fabs(sinX) >= 0.99999f) {
        x = std::copysign(kPi / 2, sinX);
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270 here.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Values a hair below 360 from float noise read as 0.
    if (r > 359.9999f) r = 0.0f;
    return r;
}

float deltaAngle(float a, float b) {
    // Takes the short way round, in the range above -180 up to 180: from 350 to 10 the remainder
    // is -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 gap = target - current;
    const float distance = glm::length(gap);
    // The zero test matters for a negative maxDistance, where the division below would otherwise
    // be by 0.
    if (distance <= maxDistance || distance == 0) return target;
    return current + gap / distance * maxDistance;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    // Approximates exp(-x), so a long frame damps more strongly and does not blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    Vec3 next = target + (change + pull) * decay;
    // A positive dot product means the step went past the target: stop there and drop the speed,
    // or it would swing back.
    if (glm::dot(target - current, next - target) > 0) {
        next = target;
        velocity = Vec3(0);
    }
    return next;
}

}  // namespace toy
