// Shape: a placeholder picture described in content and drawn antialiased, e.g.
//   {"shape": "star", "points": 5, "size": [1, 1], "fill": "#FFD700", "outline": "#8B6914",
//    "outlineWidth": 0.05, "label": "Go"}
// Kinds: rectangle, roundedRectangle ("radius"), ellipse, polygon ("points" sides), star
// ("points", "innerRadius" as a fraction), heart, blob (a soft splat of "points" round lobes,
// "innerRadius" the depth between them), picture. Sizes and widths are in world units.
// A colour picture named by its character ("picture": "🐶", see picture_font.h) can sit on
// any shape ("pictureScale": the share of the box it fills) or stand alone as the kind
// "picture" (the default when "shape" is left out); with a label it sits above a small
// label. A lone picture that cannot be drawn shows its "fallback" shape (a soft disc if none).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/image.h"

namespace toy {

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, Polygon, Star, Heart, Blob, Picture };

struct Shape {
    ShapeKind kind = ShapeKind::Rectangle;
    Vec2 size{1, 1};
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;
    int points = 5;
    float innerRadius = 0.5f;
    float cornerRadius = 0.2f;
    std::string label;
    std::optional<Color> labelColor;  // none: black or white, whichever reads better on the fill
    std::string picture;
    std::optional<float> pictureScale;  // none: all of a lone picture's box, most of a shape's
    std::shared_ptr<const Shape> fallback;

    // Logs what is wrong (unknown kind, bad colour, bad size) and returns none.
    static std::optional<Shape> fromJson(const nlohmann::json& def);

    // The outline as a polygon in the pixels of an image of `pixels` size, y down.
    std::vector<Vec2> polygon(Vec2 pixels) const;
    // Drawn at `pixelsPerUnit`, each side at least 1 and at most 2048 pixels.
    Image rasterize(float pixelsPerUnit) const;
};

}  // namespace toy
