// AdaptativeCameraLandscape: fits a landscape scene drawn for 16:9. Wider screens keep
// the 16:9 height and get side bars past 1.125 times 16:9; narrower ones keep the
// target width, and past 0.75 times 16:9 shrink the view into a letterbox.
#pragma once

#include "camera/camera_fitter.h"

class AdaptativeCameraLandscape : public CameraFitter {
    TOY_TYPE(AdaptativeCameraLandscape)

public:
    AdaptativeCameraLandscape() : CameraFitter(1920) {}

protected:
    void fit(toy::Camera& view, int W, int H) override;
};
