/*
 * Places a dragged decoration at a random point on the ice cream, using the drag, drop and jump of
 * DinnerDragItem.
 */
#include "minigames/dinner/decoration_ice_cream.h"

#include "minigames/dinner/food_eatable.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(DecorationIceCream);

void DecorationIceCream::describe(toy::Describe& d) {
    DinnerDragItem::describe(d);
    d.field("isChilli", isChilli).field("food", food);
}

void DecorationIceCream::onCreate() {
    DinnerDragItem::onCreate();
    // Decorations start from order 100 whatever their sprite has, so the first one placed is drawn
    // at 101 and the next at 102.
    if (sprite) initialOrder = 100;
}

// The base calls this only after checking ParentPosition, so it is used unchecked here. With 3 for
// CountDecorations the height is drawn from 0 to 3; without a dish it is 0.
void DecorationIceCream::Place() {
    SetOrder(initialOrder + *CurrentOrderOffset);
    ++*CurrentOrderOffset;
    FoodEatable* dish = food.get();
    if (isChilli && dish) dish->hasChilli = true;
    toy::Random& random = world().random();
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(0.0f, float(dish ? dish->CountDecorations : 0));
    JumpOnto(ParentPosition->position() + toy::Vec3(x, y, 0), nullptr);
}
