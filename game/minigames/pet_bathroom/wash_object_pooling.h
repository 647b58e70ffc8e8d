// WashObjectPooling: the pet bathroom's pool of wash elements, reachable through the static
// `washObjectPooling` from its creation on. Its pools are tagged "Mud", "Soap1", "Soap2" and
// "Water", and every pooled object carries a WashElement. setDisableCallback reaches only
// the copies made so far: copies the pool grows later tell nobody when they go.
#pragma once

#include "minigames/pet_bathroom/wash_element.h"
#include "motion/object_pooling.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class WashObjectPooling : public ObjectPooling {
    TOY_TYPE(WashObjectPooling)

public:
    static constexpr const char* MUD = "Mud";
    static constexpr const char* SOAP = "Soap";
    static constexpr const char* WATER = "Water";

    static inline toy::RunStatic<toy::Ref<WashObjectPooling>> washObjectPooling;

    void onCreate() override;

    // Gives every copy's WashElement `disableCallback`, pool by pool in list order.
    void setDisableCallback(const WashElement::DisableCallback& disableCallback);
};
