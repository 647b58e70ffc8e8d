/*
 * Draws a sprite as one tinted quad placed by the object's transform. Both bounds and draw take
 * their points from corners, so what is measured matches what is drawn.
 */
#include "toy/render/sprite_renderer.h"

#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"

namespace toy {

// Needs a sprite; callers check first. The order is bottom left, bottom right, top right, top left
// in local space, and the texture coordinates in draw rely on it. A 2 by 1 sprite with a centred
// pivot spans (-1, -0.5) to (1, 0.5).
std::array<Vec2, 4> SpriteRenderer::corners() const {
    const Vec2 low = -sprite_->pivot() * sprite_->size(), high = low + sprite_->size();
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    return {at(low.x, low.y), at(high.x, low.y), at(high.x, high.y), at(low.x, high.y)};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return {transform().position(), Vec3(0)};
    const auto c = corners();
    const Vec2 low = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    const Vec2 high = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    const float z = transform().position().z;
    return Bounds::fromMinMax({low, z}, {high, z});
}

void SpriteRenderer::draw(DrawBatch& batch) {
    if (!sprite_ || color_.a <= 0) return;
    const auto& texture = sprite_->texture();
    if (!texture) return;
    // Flipping swaps texture coordinates only, so the quad and its bounds stay put.
    const float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1 - u0;
    // Texture rows run top to bottom, world y bottom to top.
    const float v0 = flipY_ ? 0.0f : 1.0f, v1 = 1 - v0;
    batch.quad(texture.get(), corners(), {Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)},
               Rgba8::from(color_));
}

void SpriteRenderer::describe(Describe& d) {
    Drawable::describe(d);
    d.field("sprite", sprite_).field("color", color_).field("flipX", flipX_).field("flipY", flipY_);
}

TOY_REGISTER(SpriteRenderer);

}  // namespace toy
