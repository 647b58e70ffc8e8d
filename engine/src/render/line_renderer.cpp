/*
 * Draws a line through a list of points as flat triangles. The points are stored as given, in
 * world or local space, and worldPositions resolves them for both the bounds and the mesh. The
 * mesh is rebuilt from the current fields on each draw or triangles call, so a changed point or
 * width needs no further notice.
 */
#include "toy/render/line_renderer.h"

#include "polyline_mesh.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"

namespace toy {

LineRenderer::LineRenderer() : mesh_(std::make_unique<PolylineMesh>()) {}
LineRenderer::~LineRenderer() = default;

// Keeps the points that still fit, puts new ones at the origin and treats a negative count as 0.
void LineRenderer::setPositionCount(int count) { positions_.resize(size_t(std::max(count, 0)), Vec3(0)); }

Vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) {
        log::warning("line on '", name(), "' has no position ", index, " (it has ", positionCount(), ")");
        return Vec3(0);
    }
    return positions_[size_t(index)];
}

void LineRenderer::setPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        log::warning("line on '", name(), "' has no position ", index, " to set (it has ", positionCount(),
                     ")");
        return;
    }
    positions_[size_t(index)] = position;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    const Mat4& m = transform().localToWorld();
    // The 1 as fourth component makes the object's position count, not just its rotation and
    // scale.
    for (const Vec3& p : positions_) out.push_back(Vec3(m * Vec4(p, 1)));
    return out;
}

Bounds LineRenderer::bounds() const {
    const std::vector<Vec3> points = worldPositions();
    // Without points there is no corner to start from, so the box is the object's position with no
    // size.
    if (points.empty()) return {transform().position(), Vec3(0)};
    Vec3 low = points[0], high = points[0];
    for (const Vec3& p : points) low = glm::min(low, p), high = glm::max(high, p);
    // Half the wider end is added on either side in x and y: widths 1 and 3 add 1.5. The transform
    // does not scale the widths, here or in the mesh.
    const float half = std::max(startWidth_, endWidth_) / 2;
    return Bounds::fromMinMax(low - Vec3(half, half, 0), high + Vec3(half, half, 0));
}

void LineRenderer::buildMesh() {
    const std::vector<Vec3> points = worldPositions();
    // Each point loses its z here, as the mesh is two-dimensional.
    std::vector<Vec2> flat(points.begin(), points.end());
    mesh_->build(flat, {startWidth_, endWidth_, numCornerVertices_, numCapVertices_, loop_}, colorGradient_);
}

void LineRenderer::draw(DrawBatch& batch) {
    buildMesh();
    batch.triangles(nullptr, mesh_->vertices(), mesh_->indices());
}

// Builds the mesh itself, so no draw has to come first.
LineRenderer::Triangles LineRenderer::triangles() {
    buildMesh();
    return {mesh_->vertices(), mesh_->indices()};
}

void LineRenderer::describe(Describe& d) {
    Drawable::describe(d);
    d.field("positions", positions_)
        .field("useWorldSpace", useWorldSpace_)
        .field("loop", loop_)
        .field("startWidth", startWidth_)
        .field("endWidth", endWidth_)
        .field("colorGradient", colorGradient_)
        .field("numCornerVertices", numCornerVertices_)
        .field("numCapVertices", numCapVertices_);
}

TOY_REGISTER(LineRenderer);

}  // namespace toy
