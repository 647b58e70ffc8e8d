// CameraFitter: the common part of the fitters that adapt the camera on their own
// scene object whenever the screen size differs from the one they last fitted (so on
// their first frame too, the remembered size starting at 0 x 0). A subclass says how
// one screen size sets the orthographic size and the viewport.
#pragma once

#include "toy/render/camera.h"
#include "toy/scene/behaviour.h"

class CameraFitter : public toy::Behaviour {
public:
    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onUpdate() override;

    // Tweens targetWidth to newTargetWidth over `time` seconds; the fit uses it at the
    // next screen size change.
    void setTargetWidth(int newTargetWidth, float time);

    int targetWidth;
    float pixelsToUnits = 100;
    int height = 0;
    toy::Ref<toy::Camera> camera;
    int ScreenSizeX = 0;
    int ScreenSizeY = 0;

protected:
    explicit CameraFitter(int defaultTargetWidth) : targetWidth(defaultTargetWidth) {}
    // Fits `view` to a screen of W x H pixels (both above 0).
    virtual void fit(toy::Camera& view, int W, int H) = 0;
    // Halves go to the even neighbour.
    static int nearest(float value);
};
