// Sprite renderer: draws its sprite at its object's transform, tinted by a colour (alpha
// included) and optionally mirrored. Without a sprite it draws nothing and its bounds are
// the object's position.
#pragma once

#include <array>
#include <memory>

#include "toy/render/drawable.h"
#include "toy/render/sprite.h"

namespace toy {

class SpriteRenderer : public Drawable {
    TOY_TYPE(SpriteRenderer)

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void describe(Describe& d) override;

private:
    // World corners: bottom left, bottom right, top right, top left of the picture.
    std::array<Vec2, 4> corners() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace toy
