/*
 * Walks the crab a step per frame and interrupts the walk with a dance run as a routine. canMove
 * gates the walk and canTouch the taps; OnTouch closes both, and the routine reopens them once the
 * dance has run its length.
 */
#include "minigames/rooms/crab.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Crab::describe(toy::Describe& d) { d.field("velocity", velocity).method("OnTouch", &Crab::OnTouch); }

void Crab::onCreate() {
    skeletonAnimation = getComponent<toy::SkeletonAnimation>();
    if (!skeletonAnimation)
        toy::log::warning("Crab on '", object().path(), "': no SkeletonAnimation to dance");
}

void Crab::onStart() {
    canTouch = true;
    canMove = true;
    goRight = true;
    const toy::Vec3 position = transform().position();
    originPos = {position.x, position.y};
}

void Crab::onUpdate() {
    if (!canMove) return;
    toy::Vec3 position = transform().position();
    const float step = velocity * world().deltaTime();
    if (goRight) {
        position.x += step;
        // Started at x 4, it turns left at 5 and right at 3. The position isn't clamped, so a long
        // frame can carry it slightly past before it turns.
        if (position.x >= originPos.x + WALK_REACH) goRight = false;
    } else {
        position.x -= step;
        if (position.x <= originPos.x - WALK_REACH) goRight = true;
    }
    transform().setPosition(position);
}

void Crab::OnTouch() {
    if (!canTouch) return;
    // Closed before the routine starts, so a second tap can't start another dance.
    canTouch = false;
    canMove = false;
    startRoutine("dance", dance());
}

toy::Routine Crab::dance() {
    RoomTools::PlayClip("crab");
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::HAPPY, false);
    // Waits out the clip's length, so the idle loop doesn't cut the dance short.
    co_await toy::seconds(RoomTools::AnimationDuration(skeletonAnimation.get(), Animations::HAPPY));
    canTouch = true;
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::IDLE, true);
    canMove = true;
}

TOY_REGISTER(Crab);
