// FixedCameraRatio: fits a landscape scene drawn for 16:9 at a reference width of 1770
// pixels. Wider screens keep the 16:9 height and get side bars past 1.2 times 16:9;
// screens narrower than 0.75 times 16:9 get bars at the top and bottom.
#pragma once

#include "camera/camera_fitter.h"

class FixedCameraRatio : public CameraFitter {
    TOY_TYPE(FixedCameraRatio)

public:
    FixedCameraRatio() : CameraFitter(1770) {}

protected:
    void fit(toy::Camera& view, int W, int H) override;
};
