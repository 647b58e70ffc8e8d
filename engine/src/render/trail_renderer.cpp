/*
 * Leaves a fading-out ribbon behind a moving object. Calls to follow record timed positions in
 * points_, oldest at the front, and drop expired ones; draw turns what remains into triangles
 * through PolylineMesh.
 */
#include "toy/render/trail_renderer.h"

#include "polyline_mesh.h"
#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"

namespace toy {

TrailRenderer::TrailRenderer() : mesh_(std::make_unique<PolylineMesh>()) {}
// Defined here because unique_ptr needs the complete PolylineMesh to delete it.
TrailRenderer::~TrailRenderer() = default;

// Expects times that do not run backwards, since expiry stops at the first point still young
// enough. Old points keep expiring while emission is off. Distance is measured in x and y only.
void TrailRenderer::follow(float now) {
    while (!points_.empty() && now - points_.front().born >= time_) points_.pop_front();
    if (!emitting_) return;
    const Vec3 here = transform().position();
    if (points_.empty() || glm::distance(Vec2(points_.back().position), Vec2(here)) >= minVertexDistance_)
        points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b{transform().position(), Vec3(0)};
    for (const Point& p : points_) b.encapsulate(p.position);
    // Points lie on the ribbon's centre line, so the box grows by half the larger width.
    const float half = std::max(startWidth_, endWidth_) / 2;
    return Bounds::fromMinMax(b.min() - Vec3(half, half, 0), b.max() + Vec3(half, half, 0));
}

void TrailRenderer::draw(DrawBatch& batch) {
    if (points_.empty()) return;
    std::vector<Vec2> line;
    line.reserve(points_.size() + 1);
    // The live position joins the ribbon to the object between recorded points; the rest follows
    // from newest to oldest.
    if (emitting_) line.push_back(Vec2(transform().position()));
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) line.push_back(Vec2(it->position));
    mesh_->build(line, {startWidth_, endWidth_, numCornerVertices_, numCapVertices_, false}, colorGradient_);
    batch.triangles(nullptr, mesh_->vertices(), mesh_->indices());
}

void TrailRenderer::onEnable() {
    // A trail does not streak across the jump of an object that was away.
    points_.clear();
    Drawable::onEnable();
}

void TrailRenderer::describe(Describe& d) {
    Drawable::describe(d);
    d.field("time", time_)
        .field("minVertexDistance", minVertexDistance_)
        .field("emitting", emitting_)
        .field("startWidth", startWidth_)
        .field("endWidth", endWidth_)
        .field("colorGradient", colorGradient_)
        .field("numCornerVertices", numCornerVertices_)
        .field("numCapVertices", numCapVertices_);
}

TOY_REGISTER(TrailRenderer);

}  // namespace toy
