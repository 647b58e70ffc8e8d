// CameraRatio: keeps a scene's camera at one aspect ratio by narrowing its viewport to
// pillarbox or letterbox bars, drawn black by a background camera it makes in the scene.
// Fits once at creation; SetCamera() refits. The static values give the fitted viewport
// in screen pixels (the whole screen while no camera is fitted).
#pragma once

#include "toy/core/math.h"
#include "toy/render/camera.h"
#include "toy/render/rect.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

class CameraRatio : public toy::Behaviour {
    TOY_TYPE(CameraRatio)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;

    static void SetCamera();

    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static toy::Rect screenRect();
    // The mouse in screen pixels, counted from the viewport's bottom-left corner.
    static toy::Vec2 mousePosition();
    // The mouse as the overlay pass counts it (pixels from the top left), held inside the viewport.
    static toy::Vec2 guiMousePosition();

    float _wantedAspectRatio = 1.7777778f;

    static inline toy::RunStatic<float> wantedAspectRatio{1.7777778f};
    static inline toy::RunStatic<toy::Ref<toy::Camera>> cam;
    static inline toy::RunStatic<toy::Ref<toy::Camera>> backgroundCam;
};
