/*
 * Bobs the object around originPos, which onCreate must store first because both limits are
 * measured from it. onUpdate moves it in the direction of goUp while canMove is set; attack()
 * clears canMove, waits out the attack animation and sets it again.
 */
#include "minigames/rooms/jellyfish.h"

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Jellyfish::describe(toy::Describe& d) {
    d.field("velocity", velocity).method("OnTouch", &Jellyfish::OnTouch);
}

void Jellyfish::onCreate() {
    canMove = true;
    canTouch = false;
    goUp = true;
    const toy::Vec3 position = transform().position();
    originPos = {position.x, position.y};
    skeletonAnimation = getComponent<toy::SkeletonAnimation>();
    if (!skeletonAnimation)
        toy::log::warning("Jellyfish on '", object().path(), "': no SkeletonAnimation to attack with");
}

void Jellyfish::onUpdate() {
    if (!canMove) return;
    toy::Vec3 position = transform().position();
    const float step = velocity * world().deltaTime();
    if (goUp) {
        position.y += step;
        // The direction turns once the limit is reached or passed: made at y = 2, it turns at 3.5
        // and at 0.5, overshooting by less than one step.
        if (position.y >= originPos.y + BOB_REACH) goUp = false;
    } else {
        position.y -= step;
        if (position.y <= originPos.y - BOB_REACH) goUp = true;
    }
    transform().setPosition(position);
}

void Jellyfish::OnTouch() { startRoutine(attack()); }

toy::Routine Jellyfish::attack() {
    RoomTools::PlayClip("jellyfish");
    canMove = false;
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::ATTACK, false);
    co_await toy::seconds(RoomTools::AnimationDuration(skeletonAnimation.get(), Animations::ATTACK));
    RoomTools::SetAnimation(skeletonAnimation.get(), Animations::IDLE, true);
    // The attack left the position and goUp alone, so the bob resumes where it stopped.
    canMove = true;
}

TOY_REGISTER(Jellyfish);
