// Triangle tiler: SDL's software renderer sets up a triangle in 32-bit integers, and
// twice its area (in half pixels) times the largest texel coordinate it reaches must fit:
// past that the triangle comes out garbled or the texture is read out of bounds. A draw
// whose triangles all fit goes to SDL as it is. Otherwise each rectangle that does not
// fit and shows whole texels upright, mostly on screen, becomes a copy of those texels,
// and the other triangles are cut along a grid of square tiles on the screen, small
// enough for the texels they reach; what lies off screen is dropped. Neighbours are cut
// at the same points, so the pieces leave no seams.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "toy/render/vertex.h"

namespace toy {

class TriangleTiler {
public:
    // Texels of the texture stretched over a rectangle of window pixels, tinted.
    struct RectangleCopy {
        Vec2 low, high;
        PixelRect texels;
        Rgba8 color;
    };
    // In drawing order: the triangles of `count` indices from `first`, or a copy.
    struct Step {
        int first = 0, count = 0;
        std::optional<RectangleCopy> copy;
    };
    struct Plan {
        std::span<const Vertex> vertices;
        std::span<const int> indices;
        std::span<const Step> steps;
    };

    // `texels` is the texture's size ((0, 0) for plain colour), `screen` the drawable
    // size. The plan is the given mesh in one step, or pieces valid until the next call.
    Plan tile(std::span<const Vertex> vertices, std::span<const int> indices, glm::ivec2 texels,
              glm::ivec2 screen);

private:
    using Polygon = std::vector<Vertex>;

    std::optional<RectangleCopy> rectangleAt(std::span<const Vertex> vertices, std::span<const int> indices,
                                             size_t at, glm::ivec2 texels, glm::ivec2 screen) const;
    void cut(const Vertex& a, const Vertex& b, const Vertex& c, float tileSize, glm::ivec2 screen);
    // Keeps the part of `in` on one side of the line where coordinate `axis` is `value`.
    static void clip(const Polygon& in, Polygon& out, int axis, float value, bool keepBelow);
    void addFan(const Polygon& piece);
    void endRun();

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Step> steps_;
    int runStart_ = 0;
    Polygon triangle_, strip_, scratch_, piece_;
};

}  // namespace toy
