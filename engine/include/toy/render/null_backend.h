// Null backend: draws nothing and keeps no pixels, for tests, benchmarks and headless
// runs. It has a screen size of its own (settable) and counts what it is given.
#pragma once

#include "toy/render/render_backend.h"

namespace toy {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(glm::ivec2 size = {1280, 720}) : size_(size) {}

    glm::ivec2 drawableSize() const override { return size_; }
    void setDrawableSize(glm::ivec2 size) { size_ = size; }
    void setClip(const std::optional<PixelRect>&) override {}
    std::optional<Image> readPixels() override { return std::nullopt; }

protected:
    void startFrame(std::span<const PixelRect>) override {}
    void fill(const PixelRect&, const Color&) override {}
    void draw(const Texture*, std::span<const Vertex>, std::span<const int>) override {}
    void present() override {}

private:
    glm::ivec2 size_;
};

}  // namespace toy
