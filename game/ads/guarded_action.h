// GuardedAction: a grown-up action kept behind the parental gate. Request() (bound to the
// grown-up button) hands the gate this action's callbacks and opens it: onUnlocked runs
// once the question is answered, onCancelled when the gate is closed or failed. Actions may
// share one gate; the callbacks of the latest request are the ones that run.
#pragma once

#include "ads/parental_control.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/ref.h"

class GuardedAction : public toy::Behaviour {
    TOY_TYPE(GuardedAction)

public:
    void describe(toy::Describe& d) override;

    void Request();

    // None: the first gate of the scene, switched off or not.
    toy::Ref<Model::ParentalControl> gate;
    toy::Event<> onUnlocked;
    toy::Event<> onCancelled;
};
