/*
 * Builds a tween from the scene's settings at start and keeps its handle in tweener for Pause and
 * Play. Rotation and scale go straight through configure. A transition first runs a lead-in that
 * gets only the ease; when that ends, its callback creates the main tween, stores it in tweener
 * and configures it.
 */
#include "motion/animate_game_object.h"

#include "toy/scene/ref.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(AnimateGameObject);

void AnimateGameObject::describe(toy::Describe& d) {
    d.field("typeAnimation", typeAnimation)
        .field("autoPlay", autoPlay)
        .field("ease", ease)
        .field("duration", duration)
        .field("delay", delay)
        .field("repeat", repeat)
        .field("playInit", playInit)
        .field("infinite", infinite)
        .field("loops", loops)
        .field("localAnimation", localAnimation)
        .field("loopType", loopType)
        .field("invertedInit", invertedInit)
        .field("transitionRange", transitionRange)
        .field("transitionOrientation", transitionOrientation)
        .field("scale", scale)
        .field("rotationRange", rotationRange)
        .field("rotateMode", rotateMode);
    d.method("Pause", &AnimateGameObject::Pause).method("Play", &AnimateGameObject::Play);
}

void AnimateGameObject::onStart() {
    auto& tweens = world().system<toy::TweenManager>();
    switch (typeAnimation) {
        case TypeAnimation::Transition:
            startTransition();
            break;
        case TypeAnimation::Rotation: {
            // The turn counts from the z of the local position, not from the current angle.
            const float z = transform().localPosition().z;
            // A local z of 0 and a rotationRange of 90 give a target of 90 degrees, or -90 with
            // invertedInit.
            const float angle = invertedInit ? z - rotationRange : z + rotationRange;
            tweener = tweens.rotate(transform(), {0, 0, angle}, duration, rotateMode);
            configure(tweener);
            break;
        }
        case TypeAnimation::Scale:
            tweener = tweens.scale(transform(), scale, duration);
            configure(tweener);
            break;
    }
}

void AnimateGameObject::Pause() { tweener.pause(); }

void AnimateGameObject::Play() {
    tweener.play();
    // Without this the tween would be dropped at its end, leaving a later Play nothing to restart.
    tweener.setAutoKill(false);
    tweener.restart(true);
}

// Half the range out over half the duration, then the loop tween swings across the
// whole range, so the object moves about its start.
void AnimateGameObject::startTransition() {
    // The sign picks the side visited first. From 3 with a range of 10, the lead-in goes to 8 and
    // the main tween then runs from 8 to -2; with invertedInit it goes to -2 first, then to 8.
    const float range = invertedInit ? -transitionRange : transitionRange;
    moveCoordinate(coordinate() + range / 2, duration / 2)
        .setEase(ease)
        .onComplete([self = toy::Ref<AnimateGameObject>(this), range] {
            // The object may be destroyed while the lead-in runs, so the callback holds a Ref and
            // checks it.
            if (!self) return;
            self->tweener = self->moveCoordinate(self->coordinate() - range, self->duration);
            self->configure(self->tweener);
        });
}

float AnimateGameObject::coordinate() const {
    const int axis = transitionOrientation == OrientationType::X ? 0 : 1;
    return localAnimation ? transform().localPosition()[axis] : transform().position()[axis];
}

// Must use the same axis and the same space as coordinate(), since the targets passed in are
// computed from its result.
toy::TweenHandle AnimateGameObject::moveCoordinate(float to, float seconds) {
    auto& tweens = world().system<toy::TweenManager>();
    const bool alongX = transitionOrientation == OrientationType::X;
    if (localAnimation)
        return alongX ? tweens.localMoveX(transform(), to, seconds)
                      : tweens.localMoveY(transform(), to, seconds);
    return alongX ? tweens.moveX(transform(), to, seconds) : tweens.moveY(transform(), to, seconds);
}

void AnimateGameObject::configure(toy::TweenHandle& tween) {
    tween.setEase(ease);
    // infinite overrides loops, and both count only when repeat is on.
    if (repeat) tween.setLoops(infinite ? -1 : loops, loopType);
    if (delay > 0) tween.setDelay(delay);
    // Objects with the same name share this id, so renaming one changes how its tween is
    // addressed.
    tween.setId("general_" + name());
    if (!playInit) tween.pause();
}
