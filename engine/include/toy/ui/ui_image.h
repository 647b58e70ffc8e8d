// UI image: a picture filling its element's rectangle, tinted by its colour: an image sprite
// (preserveAspect fits it inside, centred), a placeholder shape drawn at the rectangle's size
// (its radius and outline width count in canvas units), or with no sprite a plain rectangle.
#pragma once

#include <memory>

#include "toy/render/sprite.h"
#include "toy/ui/drawn_size.h"
#include "toy/ui/graphic.h"

namespace toy {

class UiImage : public Graphic {
    TOY_TYPE(UiImage)

public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    void paint(UiPainter& painter) override;
    void describe(Describe& d) override;

private:
    // The sprite's shape drawn for a rectangle of `units` at `pixelsPerUnit`, made again
    // only when the pixel size changes noticeably; while the size changes frame after
    // frame, pixels bigger than needed serve, and a picture growing toward the size it has
    // at its canvas's scale is drawn once at that size (`restPixelsPerUnit`).
    const std::shared_ptr<Texture>& shapeTexture(Vec2 units, float pixelsPerUnit, float restPixelsPerUnit);

    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;

    struct Drawn {
        const Sprite* sprite = nullptr;
        Vec2 units{0};
        Vec2 pixels{0};
        std::shared_ptr<Texture> texture;
    };
    Drawn drawn_;
    DrawnSize size_;
};

}  // namespace toy
