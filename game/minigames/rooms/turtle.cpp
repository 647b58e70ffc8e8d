/*
 * Changes the body and the animation as the turtle is picked up and let go. The touch handlers
 * wrap DragItem's, with isTouch() telling whether it is held, and comeOut runs as a routine from
 * the release until idle.
 */
#include "minigames/rooms/turtle.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

void Turtle::onCreate() {
    skeletonAnimation = getComponent<toy::SkeletonAnimation>();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    isTouching = false;
    if (!skeletonAnimation || !rigidbody2D)
        toy::log::warning("Turtle on '", object().path(), "': needs a SkeletonAnimation and a rigid body");
}

void Turtle::onStart() { registerWithDispatcher(); }

void Turtle::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragItem::onTouchBegan(touchFingerId, touchPosition);
    if (!isTouch()) return;
    // Ends a comeOut still waiting, which would otherwise switch to idle in the child's hand.
    stopAllRoutines();
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::IN, false);
    if (rigidbody2D) {
        rigidbody2D->sleep();
        rigidbody2D->setGravityScale(0);
    }
    object().setLayer(DRAG_LAYER);
    isTouching = true;
}

void Turtle::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    // Asked before the base handles the release, so a lifted finger starts no comeOut when the
    // turtle was not held.
    if (!isTouch()) return;
    DragItem::onTouchEnded(touchFingerId, touchPosition);
    startRoutine("comeOut", comeOut());
    object().setLayer(0);
}

toy::Routine Turtle::comeOut() {
    if (rigidbody2D) {
        // Asleep so that it comes out in place, awake again so that it sinks.
        rigidbody2D->sleep();
        rigidbody2D->setGravityScale(SINKING_GRAVITY);
        rigidbody2D->wakeUp();
    }
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::OUT, false);
    // If "out" is missing the duration is 0 and idle is not held back.
    co_await toy::seconds(RoomTools::AnimationDuration(skeletonAnimation.get(), Animations::OUT));
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::IDLE, true);
}

TOY_REGISTER(Turtle);
