// SharedAlpha: keeps every UI graphic below its object at the alpha of the object's own
// graphic, after each frame's tweens, so that a picture built of several shapes (a logo)
// fades as one when only its main image is faded.
#pragma once

#include "toy/scene/behaviour.h"

class SharedAlpha : public toy::Behaviour {
    TOY_TYPE(SharedAlpha)

public:
    void onCreate() override;
    void onLateUpdate() override;
};
