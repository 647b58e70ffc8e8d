// Sprite: a picture to draw in the world, from an image file or a placeholder shape,
// with a size in world units and a pivot: the point of the picture that sits at its
// object's position, as fractions of the size from the bottom left (centre by default).
// Content: {"image": "art/logo.png", "pixelsPerUnit": 100, "pivot": [0.5, 0]} or a shape
// (see shape.h); a name loads "<name>.json" or "<name>.png" under the content root.
// The texture is made on first use and kept; a shape's texture that was not drawn while a
// scene was on screen is let go at the next scene change and made again when next drawn.
// prepare() makes a shape's pixels off the frame before they are first drawn (the same
// pixels: texture() takes them, waiting for the job if it runs, or making them itself).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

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
    // The shape drawn over `units` at `pixelsPerUnit` (a UI image at its size on screen). The
    // last few sizes asked for are kept, like the texture, so a scene built again (the menu
    // between two games) finds its UI drawn.
    std::shared_ptr<Texture> shapeTexture(Vec2 units, float pixelsPerUnit) const;
    static constexpr size_t kSizesKept = 4;
    // A job that rasterizes the shape, when it has no texture yet; what it makes, and the
    // sizes kept, count as drawn in the scene to come, so the scene change keeps them.
    std::shared_ptr<BackgroundJob> prepare() override;

private:
    Sprite() = default;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::optional<Shape> shape_;
    mutable std::shared_ptr<Texture> texture_;
    mutable bool usedSinceSceneChange_ = false;
    // The job making the shape's pixels off the frame, and where it puts them.
    mutable std::shared_ptr<BackgroundJob> preparing_;
    mutable std::shared_ptr<Image> prepared_;
    struct Sized {
        Vec2 units;
        float pixelsPerUnit;
        std::shared_ptr<Texture> texture;
        bool used;  // since the last scene change
    };
    mutable std::vector<Sized> sized_;  // least recently asked for first
};

}  // namespace toy
