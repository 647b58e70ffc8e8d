/*
 * Swims the object in one-way trips along x. SetMoveDirection places it on a turning line and sets
 * canMove; onUpdate carries it to the other line, clears canMove and schedules SetMoveDirection
 * again. Both need leftPos and do nothing without it.
 */
#include "minigames/rooms/fish.h"

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Fish::describe(toy::Describe& d) {
    d.field("velocity", velocity)
        .field("leftPos", leftPos)
        .method("SetMoveDirection", &Fish::SetMoveDirection);
}

void Fish::onStart() {
    const toy::Vec3 position = transform().position();
    originPos = {position.x, position.y};
    if (!leftPos) {
        toy::log::warning("Fish on '", object().path(), "': no leftPos; it stays where it is");
        return;
    }
    SetMoveDirection();
}

void Fish::SetMoveDirection() {
    if (!leftPos) return;
    goRight = world().random().range(0, 2) == 0;
    const float left = leftPos->position().x;
    const float y = world().random().range(originPos.y - HEIGHT_RANGE, originPos.y + HEIGHT_RANGE);
    // leftPos is expected at a negative x: with x = -8 a swim to the right starts at -8 and ends
    // at 8, and one to the left does the reverse.
    transform().setPosition({goRight ? left : -left, y, 0});
    transform().setLocalScale({goRight ? 1.0f : -1.0f, 1, 1});
    canMove = true;
}

void Fish::onUpdate() {
    if (!canMove || !leftPos) return;
    toy::Vec3 position = transform().position();
    position.x += (goRight ? velocity : -velocity) * world().deltaTime();
    transform().setPosition(position);
    const float left = leftPos->position().x;
    if ((goRight && position.x >= -left) || (!goRight && position.x <= left)) {
        // Cleared so that the frames of the pause do not schedule further swims.
        canMove = false;
        invoke("SetMoveDirection", world().random().range(MIN_PAUSE, MAX_PAUSE));
    }
}

TOY_REGISTER(Fish);
