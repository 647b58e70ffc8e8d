// UI painter: draws the quads of a canvas's graphics, through a camera's batch (world units)
// or as overlay commands (screen pixels, axis-aligned). A clip rectangle in world space, from
// masks, cuts the quads through a camera, and crops the textures on the overlay.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "toy/core/color.h"
#include "toy/render/draw_batch.h"
#include "toy/render/rect.h"
#include "toy/render/texture.h"

namespace toy {

class UiPainter {
public:
    // Corners and texture coordinates: bottom left, bottom right, top right, top left,
    // corners in world space (screen pixels for an overlay canvas).
    void quad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& uvs, const Color& color);
    // Screen pixels per world unit: the resolution graphics rasterize for.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Plain colour: a white texture tinted by the quad's colour.
    static const std::shared_ptr<Texture>& whiteTexture();
    // Texture coordinates of a whole texture, in corner order.
    static std::array<Vec2, 4> fullUvs() { return {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}; }

    // The canvas's side.
    void beginCamera(DrawBatch& batch);
    void beginOverlay(int depth, float screenHeight);
    void setClip(const std::optional<Rect>& worldClip) { clip_ = worldClip; }
    void end();

private:
    void cameraQuad(const Texture* texture, const std::array<Vec2, 4>& corners,
                    const std::array<Vec2, 4>& uvs, Rgba8 color);
    void overlayQuad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
                     const std::array<Vec2, 4>& uvs, const Color& color);
    const std::shared_ptr<Texture>& cropped(const std::shared_ptr<Texture>& texture, const PixelRect& part);

    DrawBatch* batch_ = nullptr;
    float pixelsPerUnit_ = 1;
    int depth_ = 0;
    float screenHeight_ = 0;
    std::optional<Rect> clip_;

    struct Crop {
        std::shared_ptr<Texture> source, texture;
        bool used = false;
    };
    // Parts of textures cut by masks on the overlay, kept while they are drawn.
    std::map<std::pair<const Texture*, std::array<int, 4>>, Crop> crops_;
};

}  // namespace toy
