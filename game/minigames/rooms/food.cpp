/*
 * Adds two endings to a drag, each run as a routine. onTouchBegan cancels a waiting Respawn and
 * opens the mouths; onTouchEnded tests the mouths and starts either Eat or Respawn. Both routines
 * switch the collider off, go through growBackAtPlace and switch it on again at full size, so
 * originPos must have been stored by onStart before the first release.
 */
#include "minigames/rooms/food.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void Food::describe(toy::Describe& d) {
    DragItem::describe(d);
    d.field("collidersMouth", collidersMouth).method("ResetFood", &Food::ResetFood);
}

void Food::onCreate() {
    collider2D = getComponent<toy::Collider2D>();
    spriteRenderer = getComponent<toy::SpriteRenderer>();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    if (!collider2D) toy::log::warning("Food on '", object().path(), "': no collider; it cannot be taken");
}

void Food::onStart() {
    const toy::Vec3 position = transform().position();
    originPos = {position.x, position.y};
    registerWithDispatcher();
}

void Food::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragItem::onTouchBegan(touchFingerId, touchPosition);
    // The base decides whether the finger took this dish; a touch that missed must not stop a
    // Respawn that is counting down.
    if (!isTouch()) return;
    stopRoutine("Respawn");
    if (rigidbody2D) rigidbody2D->setBodyType(toy::RigidbodyType2D::Kinematic);
    if (collider2D) collider2D->setTrigger(true);
    setMouthsOpen(true);
}

void Food::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    // A finger lifted while this dish is not held starts neither routine.
    if (!isTouch()) return;
    DragItem::onTouchEnded(touchFingerId, touchPosition);
    bool eaten = false;
    for (const toy::Ref<toy::Collider2D>& mouth : collidersMouth) {
        if (!mouth || !collider2D || !mouth->isActiveAndEnabled() || !collider2D->isTouching(*mouth))
            continue;
        const toy::Vec3 at = mouth->transform().position();
        startRoutine("Eat", Eat({at.x, at.y}));
        if (spriteRenderer) spriteRenderer->setSortingOrder(EATEN_ORDER);
        eaten = true;
        break;
    }
    // Closed only after the loop, because the loop skips mouths whose collider is disabled.
    setMouthsOpen(false);
    if (eaten) return;
    // An eaten dish does not get here: Eat makes it solid itself once it has grown back.
    setSolid(true);
    startRoutine("Respawn", Respawn());
}

toy::Routine Food::Eat(toy::Vec2 mouthPos) {
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    tweens.move(transform(), {mouthPos, 0}, EAT_SECONDS);
    tweens.scale(transform(), 0, EAT_SECONDS);
    // Off for the whole flight and regrowth, 0.5 + 0.3 s, so no finger can grab the dish while its
    // transform is being tweened.
    if (collider2D) collider2D->setEnabled(false);
    co_await toy::seconds(EAT_SECONDS);
    RoomTools::PlayClip("straw");
    growBackAtPlace();
    // Changed while the scale is still near 0, so the jump from order 60 to 40 does not show.
    if (spriteRenderer) spriteRenderer->setSortingOrder(RELEASE_ORDER);
    co_await toy::seconds(GROW_SECONDS);
    setSolid(true);
    if (collider2D) collider2D->setEnabled(true);
}

toy::Routine Food::Respawn() {
    co_await toy::seconds(LYING_SECONDS);
    if (collider2D) collider2D->setEnabled(false);
    // Without its collider it would fall through the floor while it fades: it fades where it lies.
    if (rigidbody2D) rigidbody2D->sleep();
    if (spriteRenderer) RoomTools::FadeAlpha(*spriteRenderer, 0, FADE_SECONDS);
    co_await toy::seconds(FADE_SECONDS);
    growBackAtPlace();
    co_await toy::seconds(GROW_SECONDS);
    if (collider2D) collider2D->setEnabled(true);
}

// Restores the dish in one step, without the growing tween; the body and the routines are left as
// they are.
void Food::ResetFood() {
    transform().setLocalScale(toy::Vec3(1));
    transform().setPosition({originPos, 0});
    if (spriteRenderer) spriteRenderer->setColor(toy::Color::white());
    if (collider2D) collider2D->setEnabled(true);
}

void Food::setMouthsOpen(bool open) {
    for (const toy::Ref<toy::Collider2D>& mouth : collidersMouth)
        if (mouth) mouth->setEnabled(open);
}

void Food::growBackAtPlace() {
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    // Ends tweens still running on the transform, such as Eat's move and shrink, which would
    // otherwise work against the values set below.
    tweens.kill(transform());
    transform().setLocalScale(toy::Vec3(0));
    transform().setPosition({originPos, 0});
    if (spriteRenderer) spriteRenderer->setColor(toy::Color::white());
    if (rigidbody2D) {
        // The collider is off while the dish grows, so an awake dynamic body would sink away from
        // its place.
        rigidbody2D->sleep();
        rigidbody2D->setRotation(0);
    } else {
        transform().setEulerAngles({0, 0, 0});
    }
    tweens.scale(transform(), 1, GROW_SECONDS);
}

void Food::setSolid(bool solid) {
    // With false only the trigger flag changes; the body type is left to the caller, as in
    // onTouchBegan.
    if (collider2D) collider2D->setTrigger(!solid);
    if (rigidbody2D && solid) rigidbody2D->setBodyType(toy::RigidbodyType2D::Dynamic);
}

TOY_REGISTER(Food);
