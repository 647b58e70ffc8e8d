/*
 * Computes the pose afresh from the captured rest pose and the phase, so offsets never accumulate
 * and a position set elsewhere is overwritten by the next wave. onUpdate decides whether the wave
 * runs this frame; wave advances the phase and writes the pose.
 */
#include "motion/senoidal_animation.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(SenoidalAnimation);

void SenoidalAnimation::describe(toy::Describe& d) {
    d.field("work", work)
        .field("sinInX", sinInX)
        .field("velocityInX", velocityInX)
        .field("factorOfX", factorOfX)
        .field("sinInY", sinInY)
        .field("velocityInY", velocityInY)
        .field("factorOfY", factorOfY)
        .field("sinInAngle", sinInAngle)
        .field("rps", rps)
        .field("rangeOfAngle", rangeOfAngle)
        .field("activeWithDistance", activeWithDistance)
        .field("minDistance", minDistance)
        .field("startValueWithDistance", startValueWithDistance)
        .field("startValue", startValue)
        .field("target", target)
        .field("progress", progress);
}

void SenoidalAnimation::onCreate() {
    position = transform().position();
    startAngle = transform().eulerAngles().z;
}

void SenoidalAnimation::onUpdate() {
    if (!work) return;
    // Without a target the distance condition is ignored and the object waves all the time.
    toy::Transform* near = target.get();
    if (!activeWithDistance || !near) {
        wave();
        return;
    }
    if (glm::distance(toy::Vec2(near->position()), toy::Vec2(transform().position())) < minDistance) {
        // hasCome limits the reset to the frame of entry; applied on each frame inside, it would
        // hold the phase at startValue.
        if (!hasCome && startValueWithDistance) progress = startValue;
        hasCome = true;
        wave();
    } else {
        hasCome = false;
    }
}

void SenoidalAnimation::wave() {
    progress += world().deltaTime();
    // With factorOfX 2 and velocityInX 1, x swings between -2 and 2 about every 6.28 seconds.
    const float x = sinInX ? factorOfX * std::sin(progress * velocityInX) : 0.0f;
    const float y = sinInY ? factorOfY * std::sin(progress * velocityInY) : 0.0f;
    transform().setPosition(position + toy::Vec3(x, y, 0));
    // The range is split to both sides: 45 sways 22.5 degrees each way.
    if (sinInAngle)
        transform().setEulerAngles({0, 0, rangeOfAngle / 2 * std::sin(progress * rps) + startAngle});
}
