// PaintedSurface: the picture of one paintable surface (a nail, the phone case), which
// keeps the paint of finished strokes. It gives the surface's sprite renderer a sprite of
// its own (the scene's sprite may be shared), drawn at the size the camera shows it, and
// bakes a stroke's triangles into it with the canvas the screen is drawn with, so the
// paint looks as the line did; paint stays inside the surface's own outline. Drawing the
// surface then costs one picture however much was painted on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/vertex.h"
#include "toy/scene/ref.h"

class PaintedSurface {
public:
    // `pixelsPerUnit`: window pixels a world unit (the camera's); 0 keeps the picture's size.
    // None, and the renderer untouched, when it shows no picture.
    static std::optional<PaintedSurface> make(toy::SpriteRenderer& renderer, float pixelsPerUnit);

    // Keeps the picture at the size the camera draws it now (`pixelsPerUnit` as for make()):
    // one drawn at another size since (a turned or resized screen) is made again at this one,
    // its paint scaled to it.
    void follow(float pixelsPerUnit);
    // Bakes triangles given in world units into the picture; false when none reaches it
    // (or the surface is gone), and then the picture is left as it was.
    bool paint(std::span<const toy::Vertex> vertices, std::span<const int> indices);

    toy::SpriteRenderer* renderer() const { return renderer_.get(); }
    const std::shared_ptr<toy::Sprite>& sprite() const { return sprite_; }

private:
    toy::Ref<toy::SpriteRenderer> renderer_;
    std::shared_ptr<toy::Sprite> original_;  // the scene's, never painted on
    std::shared_ptr<toy::Sprite> sprite_;
    std::vector<uint8_t> alpha_;         // the surface's own coverage, a byte a pixel
    std::vector<toy::Vertex> inPixels_;  // reused for each stroke
};
