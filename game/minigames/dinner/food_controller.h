// FoodController: a burger ingredient, dragged from its slot onto the bun. Placed, it lands
// `placeOffset` above the top of the stack and raises the top by its own `MyOffset`, drawn
// above the ingredient before it; on landing it tells the burger station (OnPlaceBurger),
// which refills its slot. The stack's height and order are shared by all ingredients and
// reset when the burger is served.
#pragma once

#include "minigames/dinner/dinner_drag_item.h"
#include "toy/scene/run_static.h"

class FoodController : public DinnerDragItem {
    TOY_TYPE(FoodController)

public:
    // Added to the order of the next ingredient placed on the bun.
    static inline toy::RunStatic<int> CurrentOrderOffset{1};
    // The top of the stack on the bun, world units.
    static inline toy::RunStatic<float> currentOffset{0.0f};

    void describe(toy::Describe& d) override;
    void onCreate() override;

    int indexItem = 0;
    float MyOffset = 0;
    float placeOffset = 0;

protected:
    void Place() override;
};
