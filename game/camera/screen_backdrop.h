// ScreenBackdrop: paints the whole screen in the scene's own background colour behind the
// main camera, so what a fitter leaves outside the camera's view (letterbox and pillarbox
// bars, the strip kept free for the banner) reads as part of the toy, not as black bands.
// It keeps a camera of its own that draws nothing, before every other camera.
#pragma once

#include "toy/render/camera.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class ScreenBackdrop : public toy::Behaviour {
    TOY_TYPE(ScreenBackdrop)

public:
    void onCreate() override;
    void onLateUpdate() override;

    // The backdrop's camera (null before creation).
    toy::Camera* backdrop() const { return backdrop_.get(); }

private:
    toy::Ref<toy::Camera> backdrop_;
};
