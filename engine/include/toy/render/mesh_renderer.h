// MeshRenderer: coloured triangles kept in its object's space and drawn as they are, never
// rebuilt. What finished lines leave when they are baked into one mesh: the same triangles in
// the same order, so they look as they did, for the cost of one object.
#pragma once

#include <span>
#include <vector>

#include "toy/render/drawable.h"
#include "toy/render/vertex.h"

namespace toy {

class MeshRenderer : public Drawable {
    TOY_TYPE(MeshRenderer)

public:
    // Adds triangles given in world space, drawn after those already held; from then on they
    // move with this object.
    void appendWorld(std::span<const Vertex> vertices, std::span<const int> indices);
    void clear();
    int triangleCount() const { return int(indices_.size() / 3); }

    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;

private:
    std::vector<Vertex> local_;
    std::vector<int> indices_;
    std::vector<Vertex> world_;  // reused each frame
};

}  // namespace toy
