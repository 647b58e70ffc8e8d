/*
 * Records the object's resting scale, z angle and position once at start, then plays the
 * configured reactions from the two slots of the TouchGameObject beside it. A take runs
 * touchReaction, which sends the transform out from the resting values; a let-go runs
 * releaseReaction, which acts only with `AnimOnTouchEnd` and brings it back. Both kill the
 * transform's running tweens before setting it, so quick repeated touches do not add up to a
 * drift.
 */
#include "input/tgo_interactuable.h"

#include "audio/audio_manager.h"
#include "input/touch_game_object.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

namespace Helpers {

void TGOInteractuable::describe(toy::Describe& d) {
    d.field("AnimOnTouchEnd", AnimOnTouchEnd)
        .field("canScale", canScale)
        .field("scale", scale)
        .field("canMove", canMove)
        .field("move", move)
        .field("canRotate", canRotate)
        .field("angleRot", angleRot)
        .field("hasAnimator", hasAnimator)
        .field("anim", anim)
        .field("canVibrate", canVibrate)
        .field("vibrateTime", vibrateTime)
        .field("time", time)
        .field("timeTouch", timeTouch)
        .field("audioSource", audioSource)
        .field("pitch", pitch)
        .field("tagAudio", tagAudio)
        .field("particlePos", particlePos)
        .field("particle", particle);
}

void TGOInteractuable::onStart() {
    originalScale = transform().localScale();
    originalRotation = transform().eulerAngles().z;
    originalPosition = transform().position();
    timeElpse = 0;
    touchGameObject = getComponent<TouchGameObject>();
    if (!touchGameObject) return;  // nothing to react to, as the content intends
    // The callables live in the TouchGameObject's slots, so they hold a Ref and test it on each
    // call instead of relying on a bare `this`.
    toy::Ref<TGOInteractuable> self = this;
    touchGameObject->onTouchBegan([self](int, toy::Vec2) {
        if (self) self->touchReaction();
    });
    touchGameObject->onTouchEnded([self](int, toy::Vec2) {
        if (self) self->releaseReaction();
    });
}

void TGOInteractuable::touchReaction() {
    const float now = world().time();
    // The gap must be strictly longer than `timeTouch`. With 0.2 and a last accepted touch at 3.0,
    // one at 3.15 is dropped and one at 3.25 passes. A dropped touch leaves `timeElpse` alone, so
    // tapping fast does not prolong the wait.
    if (timeTouch >= now - timeElpse) return;
    timeElpse = now;

    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = transform();
    // Kill before the resets: a tween still running would overwrite the restored scale and
    // rotation at its next step.
    tweens.kill(t);
    t.setLocalScale(originalScale);
    t.setRotation(toy::quatFromZ(originalRotation));
    // Each leg lasts half of `time`: with 0.4, two loops go out in 0.2 s and back in 0.2 s, while
    // the single loop of `AnimOnTouchEnd` stops at `scale` after 0.2 s.
    if (canScale)
        tweens.scale(t, scale, time * 0.5f)
            .setEase(toy::Ease::InOutSine)
            .setLoops(outLoops(), toy::LoopType::Yoyo);
    if (canRotate) wiggle();
    if (canMove) {
        // The position is reset only for objects that move by tween, so one placed elsewhere by
        // other code is not pulled back to its starting point unless `canMove` is on.
        t.setPosition(originalPosition);
        tweens.move(t, originalPosition + move, time * 0.5f)
            .setEase(toy::Ease::InOutSine)
            .setLoops(outLoops(), toy::LoopType::Yoyo);
    }
    playSound();
    if (particle) {
        if (particlePos) particle->transform().setPosition(t.position());
        particle->play();
    }
    if (canVibrate) world().system<toy::Device>().vibrate(vibrateTime);
    if (hasAnimator) fireAnimators();
}

void TGOInteractuable::releaseReaction() {
    if (!AnimOnTouchEnd) return;
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = transform();
    // The finger may lift before the outward tween is done. That tween is dropped and scale and
    // position jump to their far ends, so the way back has the same length however short the touch
    // was.
    tweens.kill(t);
    t.setRotation(toy::quatFromZ(originalRotation));
    if (canScale) {
        t.setLocalScale(toy::Vec3(scale));
        tweens.scale(t, originalScale.x, time * 0.5f).setEase(toy::Ease::InOutSine);
    }
    if (canRotate) wiggle();
    if (canMove) {
        // Only the height comes back: x and z stay offset.
        t.setPosition(originalPosition + move);
        tweens.moveY(t, originalPosition.y, time * 0.5f).setEase(toy::Ease::InOutSine);
    }
}

void TGOInteractuable::wiggle() {
    // Capturing these two references by reference reaches the manager and the transform
    // themselves, not this function's locals, which are gone when the callbacks run.
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = transform();
    const float third = time / 3;
    const float angle = angleRot, back = originalRotation;
    // Each step starts when the one before completes; killing the transform's tweens ends the chain.
    tweens.rotate(t, {0, 0, angle}, third).onComplete([&tweens, &t, angle, back, third] {
        tweens.rotate(t, {0, 0, -angle}, third).onComplete([&tweens, &t, back, third] {
            tweens.rotate(t, {0, 0, back}, third);
        });
    });
}

void TGOInteractuable::playSound() {
    if (audioSource) {
        audioSource->stop();
        if (pitch != 0) audioSource->setPitch(pitch);
        audioSource->play();
        return;
    }
    toy::Ref<AudioManager>& sounds = *AudioManager::instance;
    // Here a pitch of 0 means no sound at all, unlike the audio source above, which then plays at
    // its own pitch.
    if (sounds && pitch > 0) sounds->PlayClip(tagAudio, 1, pitch);
}

void TGOInteractuable::fireAnimators() {
    for (const toy::Ref<toy::Animator>& animator : anim) {
        // An empty entry costs a warning only; the animators after it still get their trigger.
        if (animator)
            animator->setTrigger(TRIGGER_ANIM);
        else
            toy::log::warning("TGOInteractuable on '", object().path(),
                              "': an animator in 'anim' is missing");
    }
}

TOY_REGISTER(TGOInteractuable);

}  // namespace Helpers
