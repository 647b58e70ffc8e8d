/*
 * Carries a dragged food part through its cycle: enabling grows it in its slot, a press detaches
 * and bounces it, and the release either calls the subclass's Place or sends it back. canTouch is
 * the lock between these steps: a release clears it, and enabling or the end of either jump sets
 * it again. HasTouched ties a release to a press that this item accepted.
 */
#include "minigames/dinner/dinner_drag_item.h"

#include <glm/geometric.hpp>

#include "minigames/dinner/dinner_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

void DinnerDragItem::describe(toy::Describe& d) {
    DragGameObject::describe(d);
    d.field("particleTouch", particleTouch)
        .field("ParentPosition", ParentPosition)
        .field("initialParent", initialParent);
    d.method("ReturnToInitial", &DinnerDragItem::ReturnToInitial);
}

void DinnerDragItem::onCreate() {
    sprite = getComponent<toy::SpriteRenderer>();
    col = getComponent<toy::Collider2D>();
    canTouch = true;
    if (!ParentPosition || !initialParent)
        toy::log::error(typeName(), " on '", object().path(),
                        "': ParentPosition and initialParent are needed");
}

// Without the collider fetched in onCreate nothing is reset, not even the scale. Otherwise this
// undoes an earlier use: JumpOnto leaves the collider off, and here it comes back on.
void DinnerDragItem::onEnable() {
    toy::Collider2D* collider = col.get();
    if (!collider) return;
    collider->setEnabled(true);
    canTouch = true;
    SetOrder(initialOrder);
    transform().setLocalScale(toy::Vec3(0));
    world().system<toy::TweenManager>().scale(transform(), 1, 0.2f).setEase(toy::Ease::OutBack);
}

void DinnerDragItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch || DinnerTools::StationsLocked()) return;
    DragGameObject::onTouchBegan(touchFingerId, touchPosition);
    if (!isTouch()) return;
    // Lifts the item over its neighbours while held: with initialOrder 5 it draws at 55 and its
    // child parts at 56.
    SetOrder(initialOrder + 50);
    HasTouched = true;
    DinnerTools::PickUp(transform(), particleTouch.get(), touchPosition, 1.5f, 1.6f);
}

void DinnerDragItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch || !HasTouched) return;
    DragGameObject::onTouchEnded(touchFingerId, touchPosition);
    // Still held after the base class handled this release, so the drag goes on with its state
    // untouched.
    if (isTouch()) return;
    canTouch = false;
    HasTouched = false;
    world().system<toy::TweenManager>().kill(transform());
    const toy::Vec3 here = transform().position();
    // Depth is left out of the distance: a drop 6 across and 8 up is exactly 10 away and is
    // placed, while 8 and 8 is about 11.3 and goes back. Stations that lock during the drag also
    // send it back.
    if (!ParentPosition || DinnerTools::StationsLocked() ||
        glm::distance(toy::Vec2(here), toy::Vec2(ParentPosition->position())) > MinDistanceObjective) {
        ReturnToInitial();
        return;
    }
    Place();
}

void DinnerDragItem::ReturnToInitial() {
    SetOrder(initialOrder);
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(transform());
    // Reparented before the jump, because the jump's target of local zero must mean the slot's own
    // origin.
    if (initialParent) transform().setParent(initialParent.get(), true);
    DinnerTools::PlaySoft("drop");
    tweens.scale(transform(), 1, 0.25f);
    tweens.localJump(transform(), {0, 0, 0}, 3, 1, 0.25f).onComplete([this] { canTouch = true; });
}

void DinnerDragItem::SetOrder(int order) {
    if (toy::SpriteRenderer* picture = sprite.get()) picture->setSortingOrder(order);
    // Parts drawn on the item (the bits of the sprinkles) stay just above it.
    for (toy::Transform* part : transform().children())
        if (auto* drawn = part->object().getComponent<toy::SpriteRenderer>())
            drawn->setSortingOrder(order + 1);
}

void DinnerDragItem::JumpOnto(toy::Vec3 target, std::function<void()> landed) {
    if (toy::Collider2D* collider = col.get()) collider->setEnabled(false);
    // ParentPosition is not checked here; onTouchEnded has already ruled out a missing one before
    // it calls Place.
    transform().setParent(ParentPosition.get(), true);
    DinnerTools::PlaySoft("throw");
    auto& tweens = world().system<toy::TweenManager>();
    tweens.scale(transform(), toy::Vec3(0.8f, 1, 0), 0.2f).setEase(toy::Ease::InBack);
    tweens.jump(transform(), target, 3, 1, 0.4f).onComplete([this, landed = std::move(landed)] {
        if (landed) landed();
        canTouch = true;
        DinnerTools::LandingSquash(transform());
    });
}
