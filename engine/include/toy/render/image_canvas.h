// Image canvas: draws triangles into an Image in memory with the same software canvas a
// window draws on, so they get the pixels they would get on screen: positions in the
// image's pixels (origin top left), plain colour or textured, blended over what the image
// holds, big triangles cut as the window's are. For baking a drawing into a picture. The
// image must keep its size while the canvas draws into it.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "toy/render/image.h"
#include "toy/render/texture.h"
#include "toy/render/vertex.h"

namespace toy {

class SoftwareCanvas;
class TriangleTiler;

class ImageCanvas {
public:
    explicit ImageCanvas(Image& image);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // Drawing outside the rectangle is discarded; none lifts the clip.
    void setClip(const std::optional<PixelRect>& rect);
    // `texture` null draws plain colour. `indices` index `vertices`, three per triangle.
    void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

private:
    Image& image_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<TriangleTiler> tiler_;
};

}  // namespace toy
