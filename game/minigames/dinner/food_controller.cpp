/*
 * Stacks burger ingredients by advancing a height and a drawing order that all of them share.
 */
#include "minigames/dinner/food_controller.h"

#include "minigames/dinner/burguer_controller.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(FoodController);

void FoodController::describe(toy::Describe& d) {
    DinnerDragItem::describe(d);
    d.field("indexItem", indexItem).field("MyOffset", MyOffset).field("placeOffset", placeOffset);
}

void FoodController::onCreate() {
    DinnerDragItem::onCreate();
    if (sprite) initialOrder = sprite->sortingOrder();
}

void FoodController::Place() {
    SetOrder(initialOrder + *CurrentOrderOffset);
    ++*CurrentOrderOffset;
    *currentOffset += placeOffset;
    // Copied, so the landing callback needs nothing from this ingredient. Heights add up in two
    // steps: with `placeOffset` 0.2 and `MyOffset` 0.5, the first lands at 0.2 and leaves the top
    // at 0.7.
    const int slot = indexItem;
    JumpOnto(ParentPosition->position() + toy::Vec3(0, *currentOffset, 0), [slot] {
        if (*BurguerController::OnPlaceBurger) (*BurguerController::OnPlaceBurger)(slot);
    });
    *currentOffset += MyOffset;
}
