/*
 * Takes the object when a finger lands on it and puts it down when that same finger lifts; the
 * following in between is inherited, and `dragFingerId` ties the two ends together.
 */
#include "input/drag_game_object.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void DragGameObject::describe(toy::Describe& d) { d.field("dragType", dragType); }

void DragGameObject::onStart() {
    TouchHandlerInterface::onStart();
    rigidbody2D = getComponent<toy::Rigidbody2D>();
    if (rigidbody2D) rigidbodyType2D = rigidbody2D->bodyType();
}

void DragGameObject::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (landsOnThis(touchPosition)) take(touchFingerId, touchPosition);
}

void DragGameObject::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) return;
    followFinger(touchPosition);
    if (toy::Rigidbody2D* body = rigidbody2D.get()) {
        body->movePosition({positionTemp.x, positionTemp.y});
        body->setBodyType(rigidbodyType2D);
        // Constraints end as None whatever they were before the grab, while the body type returns
        // to the one read in onStart.
        body->setConstraints(toy::RigidbodyConstraints2D::None);
        callEndDrag();
    } else {
        transform().setPosition(positionTemp);
    }
    // Cleared last, so isTouch() still answers true while callEndDrag runs.
    dragFingerId = -1;
}

TOY_REGISTER(DragGameObject);
