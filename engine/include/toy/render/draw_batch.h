// Draw batch: gathers the triangles of a camera's (or the overlay's) renderers and hands
// them to the backend in as few calls as it can: consecutive triangles that share a
// texture go in one call. Positions given in world units go through the current camera
// view; without a view they are window pixels.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "toy/render/camera_view.h"
#include "toy/render/render_backend.h"

namespace toy {

class DrawBatch {
public:
    explicit DrawBatch(RenderBackend& backend) : backend_(backend) {}

    void setView(const CameraView* view) { view_ = view; }
    const CameraView* view() const { return view_; }

    // Corners and texture coordinates in the same order around the quad.
    void quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
              Rgba8 color);
    // `indices` index `vertices`; vertex positions are converted like quad corners.
    void triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // The backend's prepareCopy() for a texture about to be drawn between these corners.
    void prepareCopy(const Texture& texture, Vec2 low, Vec2 high) {
        backend_.prepareCopy(texture, toWindow(low), toWindow(high));
    }
    // Hands over what is gathered; also before a clip changes and at the end of a pass.
    void flush();

private:
    Vec2 toWindow(Vec2 p) const { return view_ ? view_->worldToWindow(p) : p; }
    void use(const Texture* texture);

    RenderBackend& backend_;
    const CameraView* view_ = nullptr;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace toy
