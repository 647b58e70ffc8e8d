// ScaleWidthCamera: keeps `targetWidth` pixels of the scene across the screen's width,
// whatever its shape, by setting the orthographic size of the camera on its own scene
// object every frame. The viewport is left alone.
#pragma once

#include "toy/render/camera.h"
#include "toy/scene/behaviour.h"

class ScaleWidthCamera : public toy::Behaviour {
    TOY_TYPE(ScaleWidthCamera)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    // Tweens targetWidth to newTargetWidth over `time` seconds; the view follows each frame.
    void setTargetWidth(int newTargetWidth, float time);

    int targetWidth = 640;
    float pixelsToUnits = 100;
    int height = 0;
    toy::Ref<toy::Camera> camera;
};
