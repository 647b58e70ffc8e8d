// Sprite: a picture to draw in the world, from an image file or a placeholder shape,
// with a size in world units and a pivot: the point of the picture that sits at its
// object's position, as fractions of the size from the bottom left (centre by default).
// Content: {"image": "art/logo.png", "pixelsPerUnit": 100, "pivot": [0.5, 0]} or a shape
// (see shape.h); a name loads "<name>.json" or "<name>.png" under the content root.
// The texture is made on first use and kept; a shape's texture that was not drawn while a
// scene was on screen is let go at the next scene change and made again when next drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "toy/render/shape.h"
#include "toy/render/texture.h"
#include "toy/scene/asset.h"

namespace toy {

class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    static std::shared_ptr<Sprite> fromImage(Image image, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                             Vec2 pivot = {0.5f, 0.5f});
    // `image` shown over `size` world units, whatever its pixels.
    static std::shared_ptr<Sprite> withSize(Image image, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> fromShape(Shape shape, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                             Vec2 pivot = {0.5f, 0.5f});
    // Logs what is wrong and returns null.
    static std::shared_ptr<Sprite> fromJson(const nlohmann::json& def,
                                            const std::filesystem::path& contentRoot);

    Vec2 size() const { return size_; }
    Vec2 pivot() const { return pivot_; }
    // The shape it was drawn from; none for an image.
    const std::optional<Shape>& shape() const { return shape_; }
    const std::shared_ptr<Texture>& texture() const;
    void onSceneChanged() override;

private:
    Sprite() = default;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::optional<Shape> shape_;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool usedSinceSceneChange_ = false;
};

}  // namespace toy
