// ExampleGreeter: the behaviour of the example scene that stands in for the
// intro until it exists. It logs its lifecycle, runs a routine, makes a delayed
// call and instantiates a prefab at start, so a run shows each engine feature.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"

class ExampleGreeter : public toy::Behaviour {
    TOY_TYPE(ExampleGreeter)

public:
    void describe(toy::Describe& d) override;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // Called by name after `greetDelay` seconds.
    void Greet();

    std::string greeting = "Hello";
    float greetDelay = 1.0f;
    float spinSpeed = 90.0f;
    toy::Ref<toy::SceneObject> prefab;
    toy::Ref<toy::Transform> spawnParent;
    int spawnCount = 3;

private:
    toy::Routine Spin();
};
