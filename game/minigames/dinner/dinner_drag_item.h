// DinnerDragItem: the common part of the parts a child drags onto a dish at a station (ice
// cream decorations, burger ingredients). From the pool it grows into its slot; picked up,
// it leaves the slot and bounces; dropped within 10 units of the dish's stack
// (`ParentPosition`) it is placed there by the subclass, anywhere else it jumps back to its
// slot (`initialParent`). It is untouchable while it jumps.
#pragma once

#include "input/drag_game_object.h"
#include "toy/physics/collider2d.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/ref.h"

class DinnerDragItem : public DragGameObject {
    TOY_TYPE(DinnerDragItem)

public:
    // A drop within this distance (x and y) of ParentPosition is accepted.
    static constexpr float MinDistanceObjective = 10.0f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    // Back to its slot in a short jump.
    void ReturnToInitial();

    bool canTouch = true;
    toy::Ref<toy::ParticleSystem> particleTouch;
    toy::Ref<toy::Transform> ParentPosition;
    toy::Ref<toy::Transform> initialParent;
    toy::Ref<toy::SpriteRenderer> sprite;
    toy::Ref<toy::Collider2D> col;
    bool HasTouched = false;
    int initialOrder = 0;

protected:
    // Puts the item on the dish: the subclass's landing.
    virtual void Place() = 0;
    // Sprite order when the item has a sprite.
    void SetOrder(int order);
    // The jump onto the dish, its squash and what follows (`landed`, before the squash).
    void JumpOnto(toy::Vec3 target, std::function<void()> landed);
};
