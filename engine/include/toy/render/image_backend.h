// Image backend: a render backend that draws into an Image in memory through an image
// canvas (the canvas a window draws on, so what it draws matches a frame pixel for pixel).
// It starts as one colour; fills set pixels, triangles blend over them. For pictures made
// apart from the frame, as photos; it needs no video system.
#pragma once

#include "toy/render/image_canvas.h"
#include "toy/render/render_backend.h"

namespace toy {

class ImageBackend : public RenderBackend {
public:
    ImageBackend(int width, int height, const Color& background = Color::clear());

    const Image& image() const { return image_; }

    glm::ivec2 drawableSize() const override { return {image_.width(), image_.height()}; }
    void setClip(const std::optional<PixelRect>& rect) override;
    std::optional<Image> readPixels() override { return image_; }

protected:
    void startFrame(std::span<const PixelRect>) override {}
    void fill(const PixelRect& rect, const Color& color) override;
    void draw(const Texture* texture, std::span<const Vertex> vertices,
              std::span<const int> indices) override;
    void present() override {}

private:
    Image image_;
    ImageCanvas canvas_;
    std::optional<PixelRect> clip_;
};

}  // namespace toy
