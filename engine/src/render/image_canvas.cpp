#include "toy/render/image_canvas.h"

#include <bit>

#include "software_canvas.h"
#include "triangle_tiler.h"

namespace toy {

ImageCanvas::ImageCanvas(Image& image)
    : image_(image), canvas_(std::make_unique<SoftwareCanvas>()), tiler_(std::make_unique<TriangleTiler>()) {
    // An image's bytes are R, G, B, A: red first in each 32-bit pixel, as the canvas reads them.
    static_assert(std::endian::native == std::endian::little);
    canvas_->setTarget({reinterpret_cast<uint32_t*>(image_.bytes().data()), image_.width(), image_.height(),
                        image_.width(), false, /*snapDown=*/true});
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::setClip(const std::optional<PixelRect>& rect) { canvas_->setClip(rect); }

void ImageCanvas::draw(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) {
    if (!image_.empty()) canvas_->drawCut(*tiler_, texture, vertices, indices);
}

}  // namespace toy
