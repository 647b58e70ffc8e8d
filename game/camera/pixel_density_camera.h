// PixelDensityCamera: one world unit per `pixelsToUnits` screen pixels, whatever the
// screen: sets the orthographic size of the camera on its own scene object every frame.
#pragma once

#include "toy/render/camera.h"
#include "toy/scene/behaviour.h"

class PixelDensityCamera : public toy::Behaviour {
    TOY_TYPE(PixelDensityCamera)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    float pixelsToUnits = 100;
    toy::Ref<toy::Camera> camera;
};
