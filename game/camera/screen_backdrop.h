// ScreenBackdrop: paints what the main camera leaves uncovered (letterbox and pillarbox bars,
// the strip kept free for the banner) in the scene's own background colour, so it reads as
// part of the toy, not as black bands. It keeps four cameras of its own that draw nothing,
// one over each strip beside the main camera's view, so no pixel is cleared twice.
#pragma once

#include <array>

#include "toy/render/camera.h"
#include "toy/render/rect.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class ScreenBackdrop : public toy::Behaviour {
    TOY_TYPE(ScreenBackdrop)

public:
    void onCreate() override;
    void onLateUpdate() override;

    // The strips around a view (fractions of the screen): above, below, left and right of
    // it; a strip with nothing to cover is empty.
    static std::array<toy::Rect, 4> stripsAround(const toy::Rect& view);

    // The cameras that paint the strips, in the order of stripsAround.
    const std::array<toy::Ref<toy::Camera>, 4>& strips() const { return strips_; }

private:
    std::array<toy::Ref<toy::Camera>, 4> strips_;
};
