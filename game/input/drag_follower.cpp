/*
 * Gives draggable objects their shared steps: landsOnThis() tests a touch, take() binds a finger,
 * onTouchPressed() follows it and callEndDrag() passes on the last velocity. take() has to come
 * before following, since it sets the finger id and, for Delta drags, the offset.
 */
#include "input/drag_follower.h"

#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void DragFollower::onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) return;
    followFinger(touchPosition);
    toy::Rigidbody2D* body = rigidbody2D.get();
    if (!body) {
        // Without a body the transform is moved directly and finalVelocity is left as it was.
        transform().setPosition(positionTemp);
        return;
    }
    body->movePosition({positionTemp.x, positionTemp.y});
    body->setVelocity({0, 0});
    const float step = world().deltaTime();
    // A finger that moved 0.5 units in a 0.02 s frame gives 25 units a second; a zero step gives
    // zero instead of a division by zero.
    finalVelocity = step > 0 ? (touchPosition - lastTouchPosition) / step : toy::Vec2(0, 0);
    lastTouchPosition = touchPosition;
}

void DragFollower::setOnEndDragCallback(OnEndDragCallback callback) {
    onEndDragCallback = std::move(callback);
}

bool DragFollower::landsOnThis(toy::Vec2 touchPosition) {
    if (!object().activeInHierarchy()) return false;
    // touchOn keeps this hit even when the answer is false.
    touchOn = hitAt(touchPosition);
    return touchOn && &touchOn.collider->object() == &object() && !isTouch();
}

void DragFollower::take(int touchFingerId, toy::Vec2 touchPosition) {
    dragFingerId = touchFingerId;
    if (toy::Rigidbody2D* body = rigidbody2D.get()) {
        body->setConstraints(toy::RigidbodyConstraints2D::FreezeRotation);
        body->setAngularVelocity(0);
        body->setRotation(0);
        body->setVelocity({0, 0});
        // Starts the velocity measurement at the grab point, so the first step does not count the
        // distance from an older touch.
        lastTouchPosition = touchPosition;
    }
    if (dragType == DragType::Delta) {
        const toy::Vec3 position = transform().position();
        // Keeps the grab offset: an object at x 3 touched at 2 stores 1, so a finger at 5 puts it
        // at 6.
        touchDelta = toy::Vec2(position.x, position.y) - touchPosition;
    }
}

void DragFollower::followFinger(toy::Vec2 touchPosition) {
    positionTemp = {touchPosition.x, touchPosition.y, transform().position().z};
    if (dragType == DragType::Delta) {
        positionTemp.x += touchDelta.x;
        positionTemp.y += touchDelta.y;
    }
}

void DragFollower::callEndDrag() {
    if (!onEndDragCallback) return;
    // The callback may replace itself: call a copy.
    OnEndDragCallback callback = onEndDragCallback;
    callback(finalVelocity);
}

TOY_REGISTER_ABSTRACT(DragFollower);
