/*
 * Builds the element's tween from its scene settings and rebuilds it when the element is enabled
 * after a finished run. Both onStart and a rerun in onEnable go through animate, which picks the
 * kind of motion; configure then applies the shared settings. The flag runAgain links the two
 * ends: completion of a tween without repeat sets it, and the next onEnable consumes it. A
 * transition reaches configure only after its lead-in, from a callback.
 */
#include "motion/animate_ui.h"

#include <cmath>

#include "toy/scene/ref.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(AnimateUI);

void AnimateUI::describe(toy::Describe& d) {
    d.field("typeAnimation", typeAnimation)
        .field("autoPlay", autoPlay)
        .field("ease", ease)
        .field("duration", duration)
        .field("delay", delay)
        .field("playInit", playInit)
        .field("repeat", repeat)
        .field("infinite", infinite)
        .field("loops", loops)
        .field("loopType", loopType)
        .field("invertedInit", invertedInit)
        .field("entranceDirection", entranceDirection)
        .field("entranceOrientation", entranceOrientation)
        .field("transitionOrientation", transitionOrientation)
        .field("transitionRange", transitionRange)
        .field("transitionBackEffect", transitionBackEffect)
        .field("scale", scale)
        .field("rotationRange", rotationRange)
        .field("rotateMode", rotateMode)
        .field("runAgain", runAgain);
    d.method("stop", &AnimateUI::stop).method("play", &AnimateUI::play);
}

void AnimateUI::onEnable() {
    // An element that is enabled before its tween has completed keeps that tween; only a finished
    // run is replaced.
    if (!runAgain) return;
    runAgain = false;
    // A played tween is kept after its end: the new run takes its place and its id.
    tweener.kill();
    animate();
}

void AnimateUI::onStart() { animate(); }

void AnimateUI::stop() { tweener.pause(); }

void AnimateUI::play() {
    tweener.play();
    // Keeps the tween after its end so that play can restart it again.
    tweener.setAutoKill(false);
    tweener.restart(true);
}

void AnimateUI::animate() {
    auto& tweens = world().system<toy::TweenManager>();
    switch (typeAnimation) {
        case TypeAnimation::Entrance:
            startEntrance();
            break;
        case TypeAnimation::Transition:
            startTransition();
            break;
        case TypeAnimation::Rotation:
            // The turn counts from the z of the local position, not from the current angle.
            tweener = tweens.rotate(transform(), {0, 0, transform().localPosition().z + rotationRange},
                                    duration, rotateMode);
            configure(tweener);
            break;
        case TypeAnimation::Scale:
            tweener = tweens.scale(transform(), scale, duration);
            configure(tweener);
            break;
    }
}

// One screen length away in screen pixels: the units of an overlay canvas.
void AnimateUI::startEntrance() {
    // With a height of 1080 and the element at y 200, Top gives an off-screen y of 1280. In then
    // runs from 1280 to 200, and Out from 200 to 1280.
    const toy::Screen& screen = world().screen();
    const toy::Vec3 place = transform().position();
    toy::Vec3 offScreen = place;
    switch (entranceDirection) {
        case EntranceDirection::Top:
            offScreen.y += float(screen.height);
            break;
        case EntranceDirection::Right:
            offScreen.x += float(screen.width);
            break;
        case EntranceDirection::Bottom:
            offScreen.y -= float(screen.height);
            break;
        case EntranceDirection::Left:
            offScreen.x -= float(screen.width);
            break;
    }
    const bool in = entranceOrientation == EntranceOrientation::In;
    const toy::Vec3 from(in ? offScreen : place);
    const toy::Vec3 to(in ? place : offScreen);
    // Sets the starting place at once, so an entrance does not show the element at rest first.
    // World z is 0 at both ends, whatever it was before.
    transform().setPosition({from.x, from.y, 0});
    tweener = world().system<toy::TweenManager>().move(transform(), {to.x, to.y, 0}, duration);
    configure(tweener);
}

void AnimateUI::startTransition() {
    auto& tweens = world().system<toy::TweenManager>();
    const int axis = transitionOrientation == OrientationType::X ? 0 : 1;
    const float range = invertedInit ? -transitionRange : transitionRange;
    const float start = transform().localPosition()[axis];
    // Copied into the completion callback, which runs after this method has returned. That works
    // because axis is held by value and tweens refers to the world's manager, not to a local
    // object.
    auto moveTo = [&tweens, axis](toy::Transform& t, float to, float seconds) {
        return axis == 0 ? tweens.localMoveX(t, to, seconds) : tweens.localMoveY(t, to, seconds);
    };
    // From 50 with a range of 200, the lead-in goes to 150 in half the duration, and the main
    // tween then runs from 150 to -50 in the full duration.
    moveTo(transform(), start + range / 2, duration / 2)
        .setEase(ease)
        .onComplete([self = toy::Ref<AnimateUI>(this), range, axis, moveTo] {
            if (!self) return;
            // The end of the lead-in is the first turn, so the element is flipped here; later
            // turns are flipped as each loop of the main tween completes.
            self->invertSprite();
            const float now = self->transform().localPosition()[axis];
            self->tweener = moveTo(self->transform(), now - range, self->duration);
            self->tweener.onStepComplete([self] {
                if (self) self->invertSprite();
            });
            self->configure(self->tweener);
        });
}

void AnimateUI::invertSprite() {
    if (!transitionBackEffect) return;
    toy::Vec3 angles = transform().eulerAngles();
    // Travel along x mirrors the element about the y axis, and travel along y about the x axis. An
    // angle within 0.001 degrees of 0 becomes 180 and any other becomes 0, so two calls in a row
    // undo each other.
    float& flipped = transitionOrientation == OrientationType::X ? angles.y : angles.x;
    // Angles read back from a rotation carry float noise.
    flipped = std::abs(toy::deltaAngle(flipped, 0)) < 1e-3f ? 180.0f : 0.0f;
    transform().setEulerAngles(angles);
}

void AnimateUI::configure(toy::TweenHandle& tween) {
    tween.setEase(ease);
    // A repeating tween does not set runAgain, even when its loop count is finite, so enabling the
    // element does not rebuild it.
    if (repeat)
        tween.setLoops(infinite ? -1 : loops, loopType);
    else
        tween.onComplete([self = toy::Ref<AnimateUI>(this)] {
            if (self) self->runAgain = true;
        });
    if (delay > 0) tween.setDelay(delay);
    // Elements with the same name share this id.
    tween.setId("general_ui_" + name());
    if (!playInit) tween.pause();
}
