/*
 * Draws into an image held in memory: fill writes the pixels itself, while draw hands triangles to
 * a canvas built on the same image. The clip is kept here as well as in the canvas, since fill
 * does not go through the canvas.
 */
#include "toy/render/image_backend.h"

#include <algorithm>

namespace toy {

ImageBackend::ImageBackend(int width, int height, const Color& background)
    : image_(width, height, background), canvas_(image_) {}

void ImageBackend::setClip(const std::optional<PixelRect>& rect) {
    clip_ = rect;
    canvas_.setClip(rect);
}

void ImageBackend::fill(const PixelRect& rect, const Color& color) {
    PixelRect area = rect;
    if (clip_) {
        // The far edges come first, as they need the position before it moves: x 2, width 10 under
        // a clip at x 5, width 4 gives x 5, width 4. Without overlap the size is zero or negative
        // and the loops do nothing.
        const int x1 = std::min(area.x + area.width, clip_->x + clip_->width);
        const int y1 = std::min(area.y + area.height, clip_->y + clip_->height);
        area.x = std::max(area.x, clip_->x);
        area.y = std::max(area.y, clip_->y);
        area = {area.x, area.y, x1 - area.x, y1 - area.y};
    }
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, image_.width()),
              y1 = std::min(area.y + area.height, image_.height());
    // Replaces the pixels, alpha included, without blending.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) image_.set(x, y, color);
}

void ImageBackend::draw(const Texture* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) {
    canvas_.draw(texture, vertices, indices);
}

}  // namespace toy
