// ScreenBackdrop: paints what the main camera leaves uncovered (letterbox and pillarbox bars,
// the strip kept free for the banner) so it reads as part of the toy, not as black bands. It
// keeps four cameras of its own that draw nothing, one over each strip beside the main
// camera's view, so no pixel is cleared twice. They clear in the scene's background colour,
// except above and below a letterboxed view (a landscape play area on a tall screen): there
// each takes the colour the play area's edge beside it shows, so the wall goes on up to the
// top of the screen and the floor down to the bottom, whatever the scene shows at the time.
#pragma once

#include <array>
#include <optional>

#include "toy/core/color.h"
#include "toy/render/camera.h"
#include "toy/render/image.h"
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
    // The colour most of a picture's pixels have (ties: the first met); none for an empty one.
    static std::optional<toy::Color> mostCommonColor(const toy::Image& picture);

    // The cameras that paint the strips, in the order of stripsAround.
    const std::array<toy::Ref<toy::Camera>, 4>& strips() const { return strips_; }

private:
    // What `main` draws along the inside of its view's top (or bottom) edge, one pixel high.
    std::optional<toy::Color> edgeColor(const toy::Camera& main, bool top);

    std::array<toy::Ref<toy::Camera>, 4> strips_;
};
