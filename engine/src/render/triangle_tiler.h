// Triangle tiler: SDL's software renderer sets up a triangle in 32-bit integers, and
// twice its area (in half pixels) times the largest texel coordinate it reaches must fit:
// past that the triangle comes out garbled or the texture is read out of bounds. The tiler
// passes draws whose triangles all fit as they are and cuts the others along a grid of
// square tiles on the screen, small enough for the texels they reach; what lies off
// screen is dropped. Neighbours are cut at the same points, so the pieces leave no seams.
#pragma once

#include <span>
#include <vector>

#include "toy/render/vertex.h"

namespace toy {

class TriangleTiler {
public:
    struct Mesh {
        std::span<const Vertex> vertices;
        std::span<const int> indices;
    };

    // `texels` is the texture's size ((0, 0) for plain colour), `screen` the drawable
    // size. The result is the given mesh, or pieces that stay valid until the next call.
    Mesh tile(std::span<const Vertex> vertices, std::span<const int> indices, glm::ivec2 texels,
              glm::ivec2 screen);

private:
    using Polygon = std::vector<Vertex>;

    void cut(const Vertex& a, const Vertex& b, const Vertex& c, float tileSize, glm::ivec2 screen);
    // Keeps the part of `in` on one side of the line where coordinate `axis` is `value`.
    static void clip(const Polygon& in, Polygon& out, int axis, float value, bool keepBelow);
    void addFan(const Polygon& piece);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Polygon triangle_, strip_, scratch_, piece_;
};

}  // namespace toy
