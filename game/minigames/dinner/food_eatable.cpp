/*
 * Takes a dish through one serving: locked in its station, opened by Init, dragged, thrown to the
 * mouth, then put back under its first parent. `canTouch` and the collider are switched together,
 * and `HasTouched` ties the end of a touch to a drag that really began. Serve starts the
 * princess's reaction and the flight at the same moment, and the end of the flight leads to
 * ReturnToInitial, which makes the dish ready for its station again.
 */
#include "minigames/dinner/food_eatable.h"

#include <glm/geometric.hpp>

#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(FoodEatable);

void FoodEatable::describe(toy::Describe& d) {
    DragGameObject::describe(d);
    d.field("hasChilli", hasChilli)
        .field("CountDecorations", CountDecorations)
        .field("type", type)
        .field("ParentPosition", ParentPosition)
        .field("particleTouch", particleTouch);
    // The name "ReturnToInitial" must match the string that Serve passes to `invoke` for a drink.
    d.method("ReturnToInitial", &FoodEatable::ReturnToInitial).method("Init", &FoodEatable::Init);
}

void FoodEatable::onCreate() {
    col = getComponent<toy::Collider2D>();
    controller = world().findFirst<GameControllerPrincessDinner>();
    if (!controller) DinnerTools::ReportMissing(*this, "GameControllerPrincessDinner");
    SetColliderEnabled(false);
    initialParent = transform().parent();
    if (!initialParent)
        toy::log::error("FoodEatable on '", object().path(), "': no place to return to (a parent)");
    canTouch = false;
}

void FoodEatable::Init() {
    canTouch = true;
    SetColliderEnabled(true);
}

void FoodEatable::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch) return;
    DragGameObject::onTouchBegan(touchFingerId, touchPosition);
    // The base class decides whether this finger starts a drag; without one there is no pick-up
    // effect.
    if (!isTouch()) return;
    HasTouched = true;
    DinnerTools::PickUp(transform(), particleTouch.get(), touchPosition, 1.25f, 1.3f);
}

void FoodEatable::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!canTouch || !HasTouched) return;
    DragGameObject::onTouchEnded(touchFingerId, touchPosition);
    // Still held after the base has handled the event, so the drag goes on.
    if (isTouch()) return;
    HasTouched = false;
    world().system<toy::TweenManager>().kill(transform());
    if (!ParentPosition) {
        toy::log::error("FoodEatable on '", object().path(), "': no ParentPosition to serve to");
        return;
    }
    const toy::Vec3 mouth = ParentPosition->position();
    const toy::Vec3 here = transform().position();
    // Refused drops stay touchable, so the dish can be picked up again.
    if (glm::distance(toy::Vec2(here), toy::Vec2(mouth)) > MinDistanceObjective) return;
    Serve();
}

void FoodEatable::Serve() {
    canTouch = false;
    SetColliderEnabled(false);
    transform().setParent(ParentPosition.get(), true);
    DinnerTools::PlaySoft("throw");
    auto& tweens = world().system<toy::TweenManager>();
    tweens.kill(transform());
    transform().setLocalScale(toy::Vec3(1.25f));
    const bool drink = type == TypeFood::Drinkable;
    if (GameControllerPrincessDinner* dinner = controller.get()) {
        if (drink)
            dinner->DrinkItem();
        else
            dinner->EatItem();
    }
    // The shrink takes 0.4 s and the jump 0.5 s, so a meal is already at scale 0 when
    // ReturnToInitial moves it home, while a drink stays visible at 0.6.
    tweens.scale(transform(), drink ? 0.6f : 0.0f, 0.4f).setEase(toy::Ease::InBack);
    tweens.jump(transform(), ParentPosition->position(), 3, 1, 0.5f).onComplete([this, drink] {
        if (drink)
            invoke("ReturnToInitial", 2.5f);
        else
            ReturnToInitial();
    });
}

void FoodEatable::ReturnToInitial() {
    world().system<toy::TweenManager>().kill(transform());
    // The controller copied this flag in SetCurrentFood, so clearing it before the verdict on a
    // meal does not change that verdict.
    hasChilli = false;
    // Full size first: the parts keep their size when they leave the stack.
    transform().setLocalScale(toy::Vec3(1));
    if (initialParent) transform().setPosition(initialParent->position());
    if (type == TypeFood::Eatable && transform().childCount() > 0) {
        toy::Transform& stack = *transform().child(0);
        // A copy of the list, because unparenting a part below changes the stack's own children.
        const std::vector<toy::Transform*> parts = stack.children();
        for (toy::Transform* part : parts) {
            part->object().setActive(false);
            part->setLocalScale(toy::Vec3(1));
        }
        for (toy::Transform* part : parts) part->setParent(nullptr, true);
    }
    if (initialParent) {
        // The world placement is not kept here, so the local position and scale are set explicitly
        // to leave the dish exactly on its parent.
        transform().setParent(initialParent.get(), false);
        transform().setLocalPosition({0, 0, 0});
        transform().setLocalScale(toy::Vec3(1));
    }
}

void FoodEatable::SetColliderEnabled(bool enabled) {
    if (toy::Collider2D* collider = col.get()) collider->setEnabled(enabled);
}
