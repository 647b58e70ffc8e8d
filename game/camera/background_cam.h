// BackgroundCam: keeps one background camera for the whole run. The first scene object
// carrying it is renamed "[BackgroundCamera]" and made persistent; any later one, in
// this scene or the next, destroys its own scene object at creation.
#pragma once

#include "toy/scene/behaviour.h"

class BackgroundCam : public toy::Behaviour {
    TOY_TYPE(BackgroundCam)

public:
    void onCreate() override;
};
