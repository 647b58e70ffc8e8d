/*
 * Keeps a triangle mesh in the object's local space, filled from world-space vertices, so that
 * what was added follows the object when it moves later. draw and bounds turn it back into world
 * space with the current transform.
 */
#include "toy/render/mesh_renderer.h"

#include "toy/render/draw_batch.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"

namespace toy {

// For an unrotated, unscaled object at (10, 0), a vertex at (12, 0) is stored as (2, 0); once the
// object moves to (20, 0), it is drawn at (22, 0). The transform has to be invertible.
void MeshRenderer::appendWorld(std::span<const Vertex> vertices, std::span<const int> indices) {
    const Mat4 toLocal = glm::inverse(transform().localToWorld());
    const int first = int(local_.size());
    for (Vertex v : vertices) {
        v.position = Vec2(toLocal * Vec4(v.position, 0, 1));
        local_.push_back(v);
    }
    // Callers number each batch from 0: with 4 vertices already stored, index 0 becomes 4.
    for (const int i : indices) indices_.push_back(first + i);
}

void MeshRenderer::clear() {
    local_.clear();
    indices_.clear();
}

Bounds MeshRenderer::bounds() const {
    const Mat4& m = transform().localToWorld();
    if (local_.empty()) return {transform().position(), Vec3(0)};
    Vec3 low(m * Vec4(local_[0].position, 0, 1)), high = low;
    // Transforms each vertex rather than the corners of a local box, which keeps the bounds tight
    // under rotation.
    for (const Vertex& v : local_) {
        const Vec3 p(m * Vec4(v.position, 0, 1));
        low = glm::min(low, p), high = glm::max(high, p);
    }
    return Bounds::fromMinMax(low, high);
}

void MeshRenderer::draw(DrawBatch& batch) {
    if (indices_.empty()) return;
    const Mat4& m = transform().localToWorld();
    world_.resize(local_.size());
    for (size_t i = 0; i < local_.size(); ++i) {
        world_[i] = local_[i];
        world_[i].position = Vec2(m * Vec4(local_[i].position, 0, 1));
    }
    batch.triangles(nullptr, world_, indices_);
}

TOY_REGISTER(MeshRenderer);

}  // namespace toy
