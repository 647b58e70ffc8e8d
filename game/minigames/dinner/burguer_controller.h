// BurguerController: the burger station. Its slots hold pooled ingredients to drag onto the
// bun; a landed ingredient has its slot refilled at once (through OnPlaceBurger), and the
// chilli of slot 2 makes the burger spicy. ReturnMain hands the burger to the dinner
// controller once per visit. Showing the station refills its empty slots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "motion/object_pooling.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/transform.h"

class FoodEatable;
class GameControllerPrincessDinner;

class BurguerController : public toy::Behaviour {
    TOY_TYPE(BurguerController)

public:
    // An ingredient slot and the pool tag of what fills it.
    struct BurgerItem {
        std::string Tag;
        toy::Ref<toy::Transform> Parent;
        void describe(toy::Describe& d);
    };
    using PlaceBurguerItem = std::function<void(int)>;

    // Called by an ingredient that landed on the bun, with its slot.
    static inline toy::RunStatic<PlaceBurguerItem> OnPlaceBurger;

    void describe(toy::Describe& d) override;
    void onEnable() override;

    void PlaceBurguer(int index);
    void ReturnMain();

    toy::Ref<FoodEatable> food;
    // Slot 2 holds the chilli.
    std::vector<BurgerItem> burguerItems;
    toy::Ref<ObjectPooling> Pools;
    bool CanBack = true;
    toy::Ref<GameControllerPrincessDinner> controller;

private:
    bool found_ = false;
};
