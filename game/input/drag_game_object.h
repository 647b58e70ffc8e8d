// DragGameObject: drags its scene object with the one finger that landed on it, pivot under
// the finger (`Pivot`) or at the grab offset (`Delta`). With a 2D rigid body it moves through
// the body, held still and unturned, and on release gets its body type back and reports the
// finger's last velocity. Subclasses call the base operation first, then look at isTouch().
#pragma once

#include <functional>

#include "input/touch_handler_interface.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"

class DragGameObject : public TouchHandlerInterface {
    TOY_TYPE(DragGameObject)

public:
    using OnEndDragCallback = std::function<void(toy::Vec2 finalVelocity)>;
    enum class DragType { Pivot = 0, Delta = 1 };

    void describe(toy::Describe& d) override;
    // Registers first, then takes the rigid body and its body type.
    void onStart() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void ontouchStationary(int, toy::Vec2) override {}
    void onTouchMoved(int, toy::Vec2) override {}
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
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

private:
    void followFinger(toy::Vec2 touchPosition);
};

TOY_ENUM_NAMES(DragGameObject::DragType, "Pivot", "Delta");
