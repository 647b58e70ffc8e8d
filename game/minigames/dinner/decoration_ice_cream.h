// DecorationIceCream: a decoration of the ice-cream station's decorating stage, dragged from
// its slot onto the ice cream. Placed, it jumps to a random spot on the scoops (up to the
// dish's CountDecorations above the stack, at most 1 to either side) and stays there, drawn
// above every decoration placed before it; a chilli one makes the ice cream spicy.
#pragma once

#include "minigames/dinner/dinner_drag_item.h"
#include "toy/scene/run_static.h"

class FoodEatable;

class DecorationIceCream : public DinnerDragItem {
    TOY_TYPE(DecorationIceCream)

public:
    // Added to the order of the next placed decoration; never reset in a run.
    static inline toy::RunStatic<int> CurrentOrderOffset{1};

    void describe(toy::Describe& d) override;
    void onCreate() override;

    bool isChilli = false;
    toy::Ref<FoodEatable> food;

protected:
    void Place() override;
};
