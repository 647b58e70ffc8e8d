// DragFollower: what the draggable behaviours share. The one finger that lands on the object's
// own collider takes it (landsOnThis, then take); the object follows that finger (`Pivot`:
// its position under the finger; `Delta`: at the grab offset), through its 2D rigid body when
// it has one, held still and unturned for the whole drag, keeping the finger's velocity of
// the last step for the end-of-drag callback. Each subclass says what a pick-up and a
// release do besides.
#pragma once

#include <functional>

#include "input/touch_handler_interface.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"

class DragFollower : public TouchHandlerInterface {
    TOY_TYPE(DragFollower)

public:
    using OnEndDragCallback = std::function<void(toy::Vec2 finalVelocity)>;
    enum class DragType { Pivot = 0, Delta = 1 };

    void ontouchStationary(int, toy::Vec2) override {}
    void onTouchMoved(int, toy::Vec2) override {}
    // The dragging finger moves the object (or its body) to where the finger puts it.
    void onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) override;

    bool isTouch() const { return dragFingerId != -1; }
    void setOnEndDragCallback(OnEndDragCallback callback);

    // Called on release, for objects with a rigid body only.
    OnEndDragCallback onEndDragCallback;
    DragType dragType = DragType::Pivot;
    // The last point query.
    toy::RaycastHit2D touchOn;
    // The dragging finger; -1 while not dragged.
    int dragFingerId = -1;
    // Where the object goes this step.
    toy::Vec3 positionTemp{0, 0, 0};
    // The finger's previous position (with a rigid body).
    toy::Vec2 lastTouchPosition{0, 0};
    // The finger's velocity in the last step, world units per second.
    toy::Vec2 finalVelocity{0, 0};
    // Object minus finger at the grab (`Delta`).
    toy::Vec2 touchDelta{0, 0};
    toy::Ref<toy::Rigidbody2D> rigidbody2D;
    toy::RigidbodyType2D rigidbodyType2D = toy::RigidbodyType2D::Dynamic;

protected:
    // A finger landing here would take the object: it is active, free, and the point query
    // at the finger (kept in `touchOn`) hits its own collider.
    bool landsOnThis(toy::Vec2 touchPosition);
    // The finger takes the object: the body is held unturned and still; the grab offset noted.
    void take(int touchFingerId, toy::Vec2 touchPosition);
    // `positionTemp` for the finger at `touchPosition`.
    void followFinger(toy::Vec2 touchPosition);
    void callEndDrag();
};

TOY_ENUM_NAMES(DragFollower::DragType, "Pivot", "Delta");
