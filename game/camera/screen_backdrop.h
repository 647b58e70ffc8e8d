// ScreenBackdrop: paints what the main camera leaves uncovered (letterbox and pillarbox bars,
// the strip kept free for the banner) so it reads as part of the toy, not as black bands. It
// keeps four cameras of its own that draw nothing, one over each strip beside the main
// camera's view, so no pixel is cleared twice. They clear in the scene's background colour,
// except above and below a letterboxed view (a landscape play area on a tall screen): there
// each takes the colour the play area's edge beside it shows, so the wall goes on up to the
// top of the screen and the floor down to the bottom, whatever the scene shows at the time.
// Where the scene's pictures stop short of the view's top edge (a wide room in a squarer
// view), the bare rows and the strips take the colour of the first picture met below it.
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

    struct RowColor {
        toy::Color color;
        float share = 0;  // of the row's pixels, 0 to 1
    };
    // The colour most of a picture's row `y` shows (ties: the first met), opaque.
    static RowColor mostCommonColor(const toy::Image& picture, int y);

    // The cameras that paint the strips, in the order of stripsAround.
    const std::array<toy::Ref<toy::Camera>, 4>& strips() const { return strips_; }

private:
    struct Edge {
        toy::Color color;   // what the edge shows; when bare, the wall met inward, if any
        bool bare = false;  // the edge shows only the camera's background
    };
    // What `main` draws along the inside of its view's top (or bottom) edge.
    std::optional<Edge> edge(const toy::Camera& main, bool top);

    std::array<toy::Ref<toy::Camera>, 4> strips_;
    toy::Ref<toy::Camera> main_;
    toy::Color background_;              // the main camera's own, before any bare rows were filled
    std::optional<Edge> above_, below_;  // as last looked at
    toy::Rect lookedView_;
    bool looked_ = false;
};
