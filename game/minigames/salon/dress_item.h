// DressItem: a hat or glasses the child drags from its place (its parent at creation). Dropped
// within 4 units of `ParentPosition` it jumps there, shows its worn picture, settles with a squash
// and sends back the item of its kind worn before; dropped elsewhere it jumps back. Its collider
// is on from the fourth step on; touches during a jump are ignored.
#pragma once

#include <memory>
#include <vector>

#include "input/drag_game_object.h"
#include "toy/physics/collider2d.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/transform.h"

class DressItem : public DragGameObject {
    TOY_TYPE(DressItem)

public:
    enum class TypeDressing { Hat = 0, Glasses = 1 };

    // What the customer wears; a new salon (a StepsController made or destroyed) clears both.
    static inline toy::RunStatic<toy::Ref<DressItem>> CurrentHat;
    static inline toy::RunStatic<toy::Ref<DressItem>> CurrentGlasses;
    static constexpr float MinDistanceObjective = 4.0f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onDestroy() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;

    // Jumps back to its place with its place's picture.
    void ReturnToInitial();
    // The listener on StepsController::OnChangeStep.
    void ChangeStep(int Step);

    TypeDressing type = TypeDressing::Hat;
    toy::Ref<toy::ParticleSystem> particleTouch;
    toy::Ref<toy::Transform> ParentPosition;
    // 0: the picture at its place; 1: the worn picture.
    std::vector<std::shared_ptr<toy::Sprite>> sprites;
    // Taken off its scales while held and worn: a worn item is drawn at 1 - OffsetScale.
    float OffsetScale = 0;
    toy::Ref<toy::Transform> initialParent;
    toy::Ref<toy::Collider2D> col;
    toy::Ref<toy::SpriteRenderer> sprite;
    bool HasTouched = false;
    int initialOrder = 0;
    bool canTouch = true;

private:
    static toy::Ref<DressItem>& worn(TypeDressing kind);
    void PutOn();
    // The squash once it has landed where it is worn.
    void Settle();
    void setPicture(size_t index);
    void setOrder(int order);
    void playSound(const char* tag, float vol);
};

TOY_ENUM_NAMES(DressItem::TypeDressing, "Hat", "Glasses");
