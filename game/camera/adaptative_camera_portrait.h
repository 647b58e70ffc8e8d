// AdaptativeCameraPortrait: fits a portrait scene drawn for 9:16. Taller screens keep
// the target width, and past 1.125 times 9:16 shrink the view into a letterbox; wider
// ones show a fixed 1920 pixels of height and get side bars past 0.75 times 9:16.
#pragma once

#include "camera/camera_fitter.h"

class AdaptativeCameraPortrait : public CameraFitter {
    TOY_TYPE(AdaptativeCameraPortrait)

public:
    AdaptativeCameraPortrait() : CameraFitter(1080) {}

protected:
    void fit(toy::Camera& view, int W, int H) override;
};
