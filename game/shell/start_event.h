// StartEvent: runs its scene-bound actions `onStarted` once, `delay` seconds after its
// object's first frame. Content uses it to start what no code calls, such as the
// menu's scrolling demonstration once the menu has appeared.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"

class StartEvent : public toy::Behaviour {
    TOY_TYPE(StartEvent)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;

    void Fire();

    float delay = 0;
    toy::Event<> onStarted;
};
