// TurnDeviceHint: on a portrait screen a landscape minigame keeps its whole play area across
// the screen's width and leaves a strip below it. There this shows, without words, a device
// standing up, a turning arrow and the device on its side (which pulses), so a child sees
// that turning the device makes the game bigger. Hidden on landscape screens and when the
// strip is too small to hold it.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"

class TurnDeviceHint : public toy::Behaviour {
    TOY_TYPE(TurnDeviceHint)

public:
    void describe(toy::Describe& d) override;
    void onLateUpdate() override;

    // The row of pictures, a UI element of this object's overlay canvas.
    toy::Ref<toy::SceneObject> hint;
    // The device on its side, which pulses.
    toy::Ref<toy::SceneObject> turned;
    // Smallest strip, in screen pixels, that shows the hint.
    float minimumStrip = 120;
};
