// SurfaceSheet: draws the outline sheet that lies over the strokes: a sheet of one colour with
// shapes painted on it and holes cut in it, in the order of `layers`, so that paint shows only
// through the holes over the surfaces. It builds the picture once, at creation, as square tiles
// on child objects drawn in the sorting layer and order of the sprite renderer on its own object
// (a software renderer misdraws a textured quad much larger than 700 pixels square). A layer
// whose sprite is not a shape is skipped with a warning.
#pragma once

#include <memory>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/image.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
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
    // World units a side of a tile.
    float tileSize = 2;
    toy::Color color = toy::Color::white();
    std::vector<Layer> layers;

private:
    void apply(toy::Image& sheet, const Layer& layer) const;
    void addTile(const toy::Image& sheet, int left, int top, int width, int height,
                 const toy::SpriteRenderer& look);
};
