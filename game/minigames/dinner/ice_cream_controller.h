// IceCreamController: the ice-cream station. Each lever (GetIceCream) drops a scoop of its
// flavour from its dispenser onto the cone, which slides under it; scoops stack 1 unit apart
// and count as the cone's CountDecorations. The first ReturnMain slides the controls over to
// the decorating stage, whose slots hold pooled decorations to drag onto the ice cream; the
// second hands the cone to the dinner controller. One scoop travels at a time.
#pragma once

#include <string>
#include <vector>

#include "motion/object_pooling.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"

class FoodEatable;
class GameControllerPrincessDinner;

class IceCreamController : public toy::Behaviour {
    TOY_TYPE(IceCreamController)

public:
    // A flavour: its scoops' pool tag and where its scoop appears first.
    struct IceCream {
        std::string TAG;
        toy::Ref<toy::Transform> SpawnPosition;
        void describe(toy::Describe& d);
    };
    // A slot of the decorating stage and the pool tag of what fills it.
    struct DecorationIce {
        std::string Tag;
        toy::Ref<toy::Transform> Parent;
        void describe(toy::Describe& d);
    };

    static constexpr float OFFSET_PER_ICE = 1.0f;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;

    void GetIceCream(int Index);
    void ReturnMain();

    toy::Ref<FoodEatable> food;
    // Parallel to IceCreams: child 0 is the pulled look, child 1 the resting one.
    std::vector<toy::Ref<toy::Transform>> Btns;
    std::vector<IceCream> IceCreams;
    std::vector<DecorationIce> decorations;
    toy::Ref<toy::Transform> StepsParent;
    // 0: the controls in the scoop stage; 1: in the decorating stage; 2: the cone while decorating.
    std::vector<toy::Ref<toy::Transform>> StepsPositons;
    toy::Ref<ObjectPooling> pools;
    toy::Ref<GameControllerPrincessDinner> controller;
    float currentOffset = 0;
    int currentOrder = 20;
    int currentStep = 0;
    bool CanGetIceCream = true;
    bool CanBack = true;

private:
    // Child 0 shown when pulled, child 1 when resting.
    void SetLever(int index, bool pulled);
    toy::Transform* StepsPosition(int index);
};
