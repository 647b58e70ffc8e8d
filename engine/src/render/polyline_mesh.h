// Polyline mesh: the triangles of a line through points, its width going from a start
// width to an end width and its colour along a gradient, both by distance along the
// line (0 at the first point, 1 at the last). Segments are quads; corners get a fan
// of `cornerVertices` steps on their outer side (a bevel with none) and the two ends
// half discs of `capVertices` steps (square ends with none).
#pragma once

#include <span>
#include <vector>

#include "toy/render/gradient.h"
#include "toy/render/vertex.h"

namespace toy {

struct PolylineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;
    int cornerVertices = 0, capVertices = 0;
    bool loop = false;
};

class PolylineMesh {
public:
    void build(std::span<const Vec2> points, const PolylineStyle& style, const Gradient& gradient);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    int vertex(Vec2 p, Rgba8 color);
    // A fan around `centre` from direction `from` turning by `angle` radians in `steps`.
    void fan(Vec2 centre, Vec2 from, float angle, int steps, float radius, Rgba8 color);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> points_;
    std::vector<float> along_;
};

}  // namespace toy
