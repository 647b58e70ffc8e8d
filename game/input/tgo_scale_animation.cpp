/*
 * Start records the resting scale and, if a TouchGameObject is present, subscribes to its touches.
 * A touch then pulses the object to `scale` and back and plays the sound; a scale of zero or less
 * drops the pulse but not the sound.
 */
#include "input/tgo_scale_animation.h"

#include "input/touch_game_object.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void TGOScaleAnimation::describe(toy::Describe& d) {
    d.field("scale", scale).field("audioSource", audioSource);
}

void TGOScaleAnimation::onStart() {
    originalScale = transform().localScale();
    touchGameObject = getComponent<TouchGameObject>();
    if (!touchGameObject) return;
    if (scale <= 0)
        toy::log::warning("TGOScaleAnimation on '", object().path(), "': scale ", scale,
                          " is not positive; the object will not pulse");
    toy::Ref<TGOScaleAnimation> self = this;
    touchGameObject->onTouchBegan([self](int, toy::Vec2) {
        if (self) self->touchBegan();
    });
    // There is nothing to do on release, as the yoyo brings the scale back by itself.
    touchGameObject->onTouchEnded([](int, toy::Vec2) {});
}

void TGOScaleAnimation::touchBegan() {
    if (scale > 0) {
        toy::TweenManager& tweens = world().system<toy::TweenManager>();
        // Touches in quick succession would otherwise start from a half-grown object and return to
        // that size; the kill comes first so the old tween can't undo the reset.
        tweens.kill(transform());
        transform().setLocalScale(originalScale);
        tweens.scale(transform(), scale, 0.25f)
            .setEase(toy::Ease::InOutSine)
            .setLoops(2, toy::LoopType::Yoyo);
    }
    if (audioSource) audioSource->play();
}

TOY_REGISTER(TGOScaleAnimation);
