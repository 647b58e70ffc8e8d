// HotCakeController: the hot-cake station. A cake waits on the pan; each flip (GetHotCake)
// tosses it onto the plate's stack, 0.4 higher each time, while a new one drops onto the
// pan; decoration buttons (SpawnDecorations) put toppings on the stack at the current height
// (syrup, topping 0, a little lower), syrup never on syrup or butter, butter never on butter.
// One thing travels at a time (`CanGet`); ReturnMain hands the plate to the dinner controller
// once per visit. Showing the station starts it afresh.
#pragma once

#include <string>
#include <vector>

#include "motion/object_pooling.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class FoodEatable;
class GameControllerPrincessDinner;

class HotCakeController : public toy::Behaviour {
    TOY_TYPE(HotCakeController)

public:
    static constexpr const char* TAG_CAKE = "cake";
    static constexpr float OFFSET_PER_CAKE = 0.4f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;

    void GetHotCake();
    void SpawnDecorations(int index);
    void ReturnMain();

    toy::Ref<FoodEatable> food;
    toy::Ref<toy::Transform> SpawnPosition;
    toy::Ref<toy::Transform> FallingPosition;
    toy::Ref<toy::Transform> Pan;
    std::vector<std::string> Decorations;
    toy::Ref<ObjectPooling> pools;
    toy::Ref<GameControllerPrincessDinner> controller;
    float currentOffset = OFFSET_PER_CAKE;
    int currentOrder = 20;
    bool CanGet = true;
    bool CanBack = true;
    std::string prevDecoration;
    toy::Ref<toy::SceneObject> CurrentCake;

private:
    // A cake from the pool dropping onto the pan; none when the pool has none.
    toy::SceneObject* DropNewCake();
    // The dish's stack; null (logged) without a dish or a stack.
    toy::Transform* Stack();
    bool Refused(int index) const;
};
