// Vector and quaternion types of the engine (glm underneath), and the angle
// helpers that the rest of the engine shares. Angles in the API are degrees.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace toy {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual
// order of 2D engines, so that a z-only rotation is a plain 2D turn).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about the z axis.
inline Quat quatFromZ(float degrees) { return glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)); }

// Angle in [0, 360).
float wrapDegrees(float degrees);
// Shortest signed difference b - a in (-180, 180].
float deltaAngle(float a, float b);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Critically damped smoothing towards `target`, keeping `velocity` between calls. It
// never overshoots (a step that would pass the target lands on it and stops); the
// smoothing time is kept at 0.0001 s or more, so a zero time cannot divide by zero.
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt);

}  // namespace toy
