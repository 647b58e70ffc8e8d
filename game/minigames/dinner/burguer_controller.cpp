/*
 * Keeps the burger station stocked and passes the finished burger on. onEnable finds the pool and
 * the dinner controller, publishes the landing callback and fills empty slots; each landed
 * ingredient then comes back through PlaceBurguer, which restocks its slot. ReturnMain ends the
 * visit, and the next onEnable allows it again.
 */
#include "minigames/dinner/burguer_controller.h"

#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/food_controller.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(BurguerController);

void BurguerController::BurgerItem::describe(toy::Describe& d) {
    d.field("Tag", Tag).field("Parent", Parent);
}

void BurguerController::describe(toy::Describe& d) {
    d.field("food", food).field("burguerItems", burguerItems);
    d.method("PlaceBurguer", &BurguerController::PlaceBurguer)
        .method("ReturnMain", &BurguerController::ReturnMain);
}

void BurguerController::onEnable() {
    // The scene search and the callback are set up on the first enable only; the refill below runs
    // on each one.
    if (!found_) {
        found_ = true;
        Pools = world().findFirst<ObjectPooling>();
        controller = world().findFirst<GameControllerPrincessDinner>();
        if (!Pools) DinnerTools::ReportMissing(*this, "ObjectPooling");
        if (!controller) DinnerTools::ReportMissing(*this, "GameControllerPrincessDinner");
        // Through a handle: an ingredient landing after this station is gone calls nothing.
        OnPlaceBurger = [station = toy::Ref<BurguerController>(this)](int index) {
            if (station) station->PlaceBurguer(index);
        };
    }
    CanBack = true;
    if (!Pools) return;
    for (const BurgerItem& slot : burguerItems)
        if (slot.Parent) DinnerTools::FillSlot(*Pools, slot.Tag, *slot.Parent);
}

void BurguerController::PlaceBurguer(int index) {
    if (index < 0 || index >= int(burguerItems.size())) {
        toy::log::error("BurguerController: no ingredient slot ", index);
        return;
    }
    const BurgerItem& slot = burguerItems[index];
    toy::log::info(slot.Tag);
    // The flag stays on the dish until it is served: SetCurrentFood copies it and
    // FoodEatable::ReturnToInitial clears it.
    if (index == 2 && food) food->hasChilli = true;
    toy::SceneObject* next = Pools ? Pools->GetObjPool(slot.Tag) : nullptr;
    if (!next || !slot.Parent) return;
    next->transform().setParent(slot.Parent.get(), false);
    next->transform().setLocalPosition({0, 0, 0});
    next->transform().setLocalScale(toy::Vec3(0));
    // Activated last, so that the ingredient's onEnable grows it from scale 0 when it is already
    // in its slot.
    next->setActive(true);
}

void BurguerController::ReturnMain() {
    if (!CanBack) return;
    // Cleared before the hand-over, so a second press during the same visit does nothing.
    CanBack = false;
    // The stack values are shared by all ingredients; without this reset the next burger would
    // start at the height and order where this one ended.
    FoodController::CurrentOrderOffset = 1;
    FoodController::currentOffset = 0.0f;
    if (controller && food) controller->SetCurrentFood(*food);
}
