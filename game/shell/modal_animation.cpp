/*
 * Slides a panel between its resting position and a point one screen away, with one tween handle,
 * so that a new slide replaces the running one. onStart must record the resting position before
 * the first show, because both directions rely on it. runAgain turns true when a slide completes
 * and from then on lets onEnable start the next entrance. Positions are written with z = 0, so a
 * depth set in the scene is not kept.
 */
#include "shell/modal_animation.h"

#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(ModalAnimation);

void ModalAnimation::describe(toy::Describe& d) {
    d.field("delay", delay)
        .field("enterEase", enterEase)
        .field("enterDirection", enterDirection)
        .field("enterDuration", enterDuration)
        .field("enterSound", enterSound)
        .field("exitEase", exitEase)
        .field("exitDirection", exitDirection)
        .field("exitDuration", exitDuration)
        .field("exitSound", exitSound)
        .field("onCompleteExit", onCompleteExit);
    d.method("hide", &ModalAnimation::hide);
}

void ModalAnimation::onStart() {
    transformPositionOrigin = toy::Vec2(transform().position());
    if (enterSound) enterAudio = addAudio(enterSound);
    if (exitSound) exitAudio = addAudio(exitSound);
    show();
}

void ModalAnimation::onEnable() {
    // On an enable ahead of onStart runAgain is still false; a slide at that point would head for
    // the unset origin (0, 0).
    if (runAgain) show();
}

void ModalAnimation::show() {
    // Measured from the current position, which a finished hide has put back at rest. On a screen
    // 1920 high, a panel resting at y = 960 enters from 2880 for Top. The panel moves there at
    // once, so it waits out of view during a delay.
    transform().setPosition(toy::Vec3(offScreen(enterDirection, toy::Vec2(transform().position())), 0));
    // A slide still running (an exit cut short) would fight this one.
    tweener.kill();
    tweener = world()
                  .system<toy::TweenManager>()
                  .move(transform(), toy::Vec3(transformPositionOrigin, 0), enterDuration)
                  .setEase(enterEase)
                  .onComplete([self = toy::Ref<ModalAnimation>(this)] {
                      if (self) self->runAgain = true;
                  });
    if (delay > 0) tweener.setDelay(delay);
    if (enterAudio) enterAudio->play();
}

void ModalAnimation::hide() {
    const toy::Vec2 target = offScreen(exitDirection, toy::Vec2(transform().position()));
    if (exitAudio) exitAudio->play();
    transform().setPosition(toy::Vec3(transformPositionOrigin, 0));
    tweener.kill();
    tweener = world()
                  .system<toy::TweenManager>()
                  .move(transform(), toy::Vec3(target, 0), exitDuration)
                  .setEase(toy::Ease::InFlash)
                  .onComplete([self = toy::Ref<ModalAnimation>(this)] {
                      if (!self) return;
                      self->runAgain = true;
                      self->onCompleteExit.invoke();
                      // Switched off first, so the jump back is not seen. Without the jump the
                      // next show would measure from the exit point and, for Top in both
                      // directions, start at 4800 instead of 2880.
                      self->object().setActive(false);
                      self->transform().setPosition(toy::Vec3(self->transformPositionOrigin, 0));
                  });
}

toy::Vec2 ModalAnimation::offScreen(AnimationDirection direction, toy::Vec2 from) const {
    const float width = float(world().screen().width);
    const float height = float(world().screen().height);
    switch (direction) {
        case AnimationDirection::Top:
            return from + toy::Vec2(0, height);
        case AnimationDirection::Right:
            return from + toy::Vec2(width, 0);
        case AnimationDirection::Bottom:
            return from - toy::Vec2(0, height);
        case AnimationDirection::Left:
            return from - toy::Vec2(width, 0);
    }
    return from;
}

toy::Ref<toy::AudioSource> ModalAnimation::addAudio(const std::shared_ptr<toy::AudioClip>& clip) {
    // Each call adds a separate source, so the enter and exit sounds do not replace each other's
    // clip.
    auto* source = object().addComponent<toy::AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(clip);
    return source;
}
