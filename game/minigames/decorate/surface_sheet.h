// SurfaceSheet: draws the outline sheet that lies over the strokes: a sheet of one colour with
// shapes painted on it and holes cut in it, in the order of `layers`, so that paint shows only
// through the holes over the surfaces. It builds the picture once, at creation, into the sprite
// renderer on its own object; a layer whose sprite is not a shape is skipped with a warning.
#pragma once

#include <memory>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/image.h"
#include "toy/render/sprite.h"
#include "toy/scene/behaviour.h"

class SurfaceSheet : public toy::Behaviour {
    TOY_TYPE(SurfaceSheet)

public:
    // One shape painted on the sheet, or cut out of it, centred at `position` from the sheet's centre.
    struct Layer {
        std::shared_ptr<toy::Sprite> sprite;
        toy::Vec2 position{0, 0};
        bool cut = false;
        void describe(toy::Describe& d);
    };

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // The picture, `size` world units at `pixelsPerUnit`.
    toy::Image draw() const;

    toy::Vec2 size{20, 12};
    float pixelsPerUnit = 50;
    toy::Color color = toy::Color::white();
    std::vector<Layer> layers;

private:
    void apply(toy::Image& sheet, const Layer& layer) const;
};
