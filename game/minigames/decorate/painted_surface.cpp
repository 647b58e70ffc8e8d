#include "minigames/decorate/painted_surface.h"

#include <algorithm>
#include <cmath>

#include "toy/render/image_canvas.h"
#include "toy/scene/transform.h"

namespace {

// No side of a surface's picture over this many pixels.
constexpr float kMaxPictureSide = 2048;

// Pixels of the picture `size` world units big on the renderer, drawn at `pixelsPerUnit`;
// `fallback` when there is no camera.
glm::ivec2 drawnPixels(const toy::SpriteRenderer& renderer, toy::Vec2 size, float pixelsPerUnit,
                       glm::ivec2 fallback) {
    if (!(pixelsPerUnit > 0)) return fallback;
    const toy::Mat4& m = renderer.transform().localToWorld();
    const toy::Vec2 scale(glm::length(toy::Vec3(m[0])), glm::length(toy::Vec3(m[1])));
    return glm::ivec2(
        glm::clamp(glm::round(size * scale * pixelsPerUnit), toy::Vec2(1), toy::Vec2(kMaxPictureSide)));
}

// The scene's picture at that size: a shape is drawn again, as crisp as at its own; an image scaled.
toy::Image pictureAt(const toy::Sprite& sprite, glm::ivec2 pixels) {
    const toy::Image& own = sprite.texture()->image();
    if (sprite.shape()) return sprite.shape()->rasterize(float(pixels.x) / sprite.size().x);
    if (pixels == glm::ivec2(own.width(), own.height())) return own;
    return own.resized(pixels.x, pixels.y);
}

}  // namespace

std::optional<PaintedSurface> PaintedSurface::make(toy::SpriteRenderer& renderer, float pixelsPerUnit) {
    const std::shared_ptr<toy::Sprite>& shown = renderer.sprite();
    if (!shown || !shown->texture() || shown->texture()->image().empty()) return std::nullopt;
    const toy::Image& own = shown->texture()->image();
    const toy::Vec2 size = shown->size();
    if (!(size.x > 0 && size.y > 0)) return std::nullopt;
    toy::Image picture =
        pictureAt(*shown, drawnPixels(renderer, size, pixelsPerUnit, {own.width(), own.height()}));
    if (picture.empty()) return std::nullopt;

    PaintedSurface surface;
    surface.renderer_ = &renderer;
    surface.original_ = shown;
    surface.alpha_.reserve(size_t(picture.width()) * picture.height());
    for (size_t i = 3; i < picture.bytes().size(); i += 4) surface.alpha_.push_back(picture.bytes()[i]);
    surface.sprite_ = toy::Sprite::withSize(std::move(picture), size, shown->pivot());
    renderer.setSprite(surface.sprite_);
    return surface;
}

void PaintedSurface::follow(float pixelsPerUnit) {
    toy::SpriteRenderer* renderer = renderer_.get();
    if (!renderer || renderer->sprite() != sprite_) return;
    toy::Texture& texture = *sprite_->texture();
    const glm::ivec2 now(texture.width(), texture.height());
    const glm::ivec2 wanted = drawnPixels(*renderer, sprite_->size(), pixelsPerUnit, now);
    // A shape drawn again rounds its sides its own way: a pixel apart is the same size.
    if (glm::all(glm::lessThanEqual(glm::abs(wanted - now), glm::ivec2(1)))) return;
    toy::Image picture = pictureAt(*original_, wanted);
    if (picture.empty()) return;
    // The surface drawn afresh at the new size, with the paint scaled over it where there is any.
    const toy::Image painted = texture.image().resized(picture.width(), picture.height());
    alpha_.clear();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            uint8_t* p = picture.pixel(x, y);
            const uint8_t* q = painted.pixel(x, y);
            if (q[3] > 0) std::copy_n(q, 3, p);
            alpha_.push_back(p[3]);
        }
    texture.edit() = std::move(picture);
}

bool PaintedSurface::paint(std::span<const toy::Vertex> vertices, std::span<const int> indices) {
    toy::SpriteRenderer* renderer = renderer_.get();
    if (!renderer || renderer->sprite() != sprite_ || vertices.empty() || indices.empty()) return false;
    toy::Texture& texture = *sprite_->texture();
    const int width = texture.width(), height = texture.height();
    const toy::Vec2 size = sprite_->size(), low = -sprite_->pivot() * size;
    const toy::Vec2 perUnit = toy::Vec2(width, height) / size;
    const toy::Mat4 toLocal = glm::inverse(renderer->transform().localToWorld());
    // Texel rows run top to bottom, the surface's y bottom to top; a mirrored surface shows
    // its picture the other way round.
    inPixels_.resize(vertices.size());
    toy::Vec2 first(1e30f), last(-1e30f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const toy::Vec2 local(toLocal * toy::Vec4(vertices[i].position, 0, 1));
        toy::Vec2 p((local.x - low.x) * perUnit.x, (size.y - (local.y - low.y)) * perUnit.y);
        if (renderer->flipX()) p.x = float(width) - p.x;
        if (renderer->flipY()) p.y = float(height) - p.y;
        inPixels_[i] = {p, vertices[i].color, vertices[i].uv};
        first = glm::min(first, p), last = glm::max(last, p);
    }
    const int x0 = std::max(0, int(std::floor(first.x))), y0 = std::max(0, int(std::floor(first.y)));
    const int x1 = std::min(width, int(std::ceil(last.x)) + 1),
              y1 = std::min(height, int(std::ceil(last.y)) + 1);
    if (x0 >= x1 || y0 >= y1) return false;

    toy::Image& picture = texture.edit();
    toy::ImageCanvas(picture).draw(nullptr, inPixels_, indices);
    // Paint lies on the surface: where the surface is see-through, so is its paint.
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = picture.pixel(0, y);
        const uint8_t* coverage = &alpha_[size_t(y) * width];
        for (int x = x0; x < x1; ++x) row[x * 4 + 3] = coverage[x];
    }
    return true;
}
