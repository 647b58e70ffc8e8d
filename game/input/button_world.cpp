/*
 * Turns a press on a world object into feedback at once and an event later: onPointerDown starts
 * the sound, animation and sprite, then the action() routine waits and invokes onTouched.
 * Releasing the pointer only restores the sprite and does not cancel the routine. The static
 * corrutineFinished blocks presses on every button, while holdsLock_ marks the instance that must
 * reopen it.
 */
#include "input/button_world.h"

#include "toy/anim/skeleton_animation.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"
#include "toy/ui/ui_events.h"

namespace {
constexpr float kPulseSeconds = 0.25f;
constexpr float kSkeletonRelease = 0.2f;
}  // namespace

void ButtonWorld::describe(toy::Describe& d) {
    d.field("type", type)
        .field("scale", scale)
        .field("time", time)
        .field("pressedSprite", pressedSprite)
        .field("onTouched", onTouched);
}

void ButtonWorld::onStart() {
    spriteRenderer = getComponent<toy::SpriteRenderer>();
    if (spriteRenderer) normalSprite = spriteRenderer->sprite();
    Audio = getComponent<toy::AudioSource>();
    originalScale = transform().localScale();
}

void ButtonWorld::onPointerDown() {
    if (!*corrutineFinished || world().system<toy::UiEvents>().isPointerOverUi()) return;
    if (Audio) Audio->play();
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    if (type == TypeButtonWorld::ScaleAnimation) {
        tweens.kill(transform());
        // A press during a running pulse would otherwise start from a half-changed scale, and the
        // yoyo would return to that instead of the original.
        transform().setLocalScale(originalScale);
        // Two yoyo loops go to the target scale and back, 0.25 s each way, so the pulse lasts half
        // a second.
        tweens.scale(transform(), scale, kPulseSeconds)
            .setEase(toy::Ease::InOutSine)
            .setLoops(2, toy::LoopType::Yoyo);
    } else if (type == TypeButtonWorld::SkeletonAnim) {
        tweens.kill(transform());
        playSkeleton("button");
        corrutineFinished = false;
        holdsLock_ = true;
    }
    // Depends on pressedSprite alone, not on the type, so any kind of button can swap its sprite.
    if (pressedSprite && spriteRenderer) spriteRenderer->setSprite(pressedSprite);
    startRoutine("action", action());
}

void ButtonWorld::onPointerUp() {
    if (pressedSprite && spriteRenderer) spriteRenderer->setSprite(normalSprite);
}

toy::Routine ButtonWorld::action() {
    co_await toy::seconds(time);
    if (type == TypeButtonWorld::SkeletonAnim) {
        playSkeleton("idle");
        co_await toy::seconds(kSkeletonRelease);
        // The lock opens before onTouched runs, so handlers already find world buttons accepting
        // presses. With a time of 1, a skeleton button goes idle at 1 s and invokes the event at
        // 1.2 s.
        releaseLock();
    }
    onTouched.invoke();
}

// Deactivated or destroyed, its routine ends: a lock it still held would silence every world
// button for the rest of the run. A button only disabled keeps its routine, which gives it back.
void ButtonWorld::onDisable() {
    if (!object().activeInHierarchy()) releaseLock();
}

void ButtonWorld::onDestroy() { releaseLock(); }

void ButtonWorld::releaseLock() {
    // Lets onDisable and onDestroy both call this, and keeps a button that holds nothing from
    // opening another's lock.
    if (!holdsLock_) return;
    holdsLock_ = false;
    corrutineFinished = true;
}

void ButtonWorld::playSkeleton(const char* animation) {
    // A skeleton button without a skeleton simply shows nothing.
    if (auto* skeleton = getComponent<toy::SkeletonAnimation>()) skeleton->playAnimation(animation);
}

TOY_REGISTER(ButtonWorld);
