#include "input/drag_game_object.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void DragGameObject::describe(toy::Describe& d) { d.field("dragType", dragType); }

void DragGameObject::onStart() {
    TouchHandlerInterface::onStart();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    if (rigidbody2D) rigidbodyType2D = rigidbody2D->bodyType();
}

void DragGameObject::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!object().activeInHierarchy()) return;
    touchOn = hitAt(touchPosition);
    if (!touchOn || &touchOn.collider->object() != &object() || dragFingerId != -1) return;
    dragFingerId = touchFingerId;
    if (toy::Rigidbody2D* body = rigidbody2D.get()) {
        body->setConstraints(toy::RigidbodyConstraints2D::FreezeRotation);
        body->setAngularVelocity(0);
        body->setRotation(0);
        body->setVelocity({0, 0});
        lastTouchPosition = touchPosition;
    }
    if (dragType == DragType::Delta) {
        const toy::Vec3 position = transform().position();
        touchDelta = toy::Vec2(position.x, position.y) - touchPosition;
    }
}

void DragGameObject::onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) return;
    followFinger(touchPosition);
    toy::Rigidbody2D* body = rigidbody2D.get();
    if (!body) {
        transform().setPosition(positionTemp);
        return;
    }
    body->movePosition({positionTemp.x, positionTemp.y});
    body->setVelocity({0, 0});
    const float step = world().deltaTime();
    finalVelocity = step > 0 ? (touchPosition - lastTouchPosition) / step : toy::Vec2(0, 0);
    lastTouchPosition = touchPosition;
}

void DragGameObject::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) return;
    followFinger(touchPosition);
    if (toy::Rigidbody2D* body = rigidbody2D.get()) {
        body->movePosition({positionTemp.x, positionTemp.y});
        body->setBodyType(rigidbodyType2D);
        body->setConstraints(toy::RigidbodyConstraints2D::None);
        if (onEndDragCallback) {
            OnEndDragCallback callback = onEndDragCallback;
            callback(finalVelocity);
        }
    } else {
        transform().setPosition(positionTemp);
    }
    dragFingerId = -1;
}

void DragGameObject::setOnEndDragCallback(OnEndDragCallback callback) {
    onEndDragCallback = std::move(callback);
}

void DragGameObject::followFinger(toy::Vec2 touchPosition) {
    positionTemp = {touchPosition.x, touchPosition.y, transform().position().z};
    if (dragType == DragType::Delta) {
        positionTemp.x += touchDelta.x;
        positionTemp.y += touchDelta.y;
    }
}

TOY_REGISTER(DragGameObject);
