#include "toy/render/text_label.h"

#include <algorithm>
#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"

namespace toy {
namespace {

// DejaVu's line is about this much taller than its nominal size.
constexpr float kLineSpacing = 1.17f;
// Pixel height of a line when no camera has asked for another yet (bounds, tests).
constexpr int kDefaultLinePixels = 48;

int lineCount(const std::string& text) { return 1 + int(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

const Texture* TextLabel::textureFor(int linePixels) const {
    linePixels = std::clamp(linePixels, 6, 256);
    Rendered& r = rendered_;
    const bool same = r.texture && r.text == text_ && r.bold == bold_ && r.alignment == alignment_;
    // A size change of up to a seventh still looks sharp: keep the texture rather than redraw every zoom
    // step.
    if (same && std::abs(r.linePixels - linePixels) * 7 <= r.linePixels) return r.texture.get();
    // White ink: the colour comes from the vertices, so a colour change needs no redraw.
    Image image = TextRasterizer::render(text_, std::max(1, int(std::lround(linePixels / kLineSpacing))),
                                         Color::white(), bold_, alignment_);
    r = {text_, linePixels, bold_, alignment_, image.empty() ? nullptr : Texture::create(std::move(image))};
    return r.texture.get();
}

Vec2 TextLabel::boxSize() const {
    const Texture* texture = rendered_.texture ? rendered_.texture.get() : textureFor(kDefaultLinePixels);
    if (!texture || texture->height() == 0) return Vec2(0);
    const float worldPerPixel = size_ * lineCount(text_) / texture->height();
    return Vec2(texture->width(), texture->height()) * worldPerPixel;
}

Bounds TextLabel::bounds() const {
    if (text_.empty()) return {transform().position(), Vec3(0)};
    const Vec2 box = boxSize();
    const Vec2 low = -anchor_ * box;
    const Mat4& m = transform().localToWorld();
    Bounds b{Vec3(m * Vec4(low, 0, 1)), Vec3(0)};
    b.encapsulate(Vec3(m * Vec4(low.x + box.x, low.y, 0, 1)));
    b.encapsulate(Vec3(m * Vec4(low + box, 0, 1)));
    b.encapsulate(Vec3(m * Vec4(low.x, low.y + box.y, 0, 1)));
    return b;
}

void TextLabel::draw(DrawBatch& batch) {
    if (text_.empty() || color_.a <= 0 || !batch.view()) return;
    const float scale = std::abs(transform().lossyScale().y);
    const Texture* texture = textureFor(int(std::lround(size_ * scale * batch.view()->pixelsPerUnit())));
    if (!texture) return;
    const Vec2 box = boxSize(), low = -anchor_ * box, high = low + box;
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    batch.quad(texture, {at(low.x, low.y), at(high.x, low.y), at(high.x, high.y), at(low.x, high.y)},
               {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}, Rgba8::from(color_));
}

void TextLabel::describe(Describe& d) {
    Drawable::describe(d);
    d.field("text", text_)
        .field("color", color_)
        .field("size", size_)
        .field("alignment", alignment_)
        .field("anchor", anchor_)
        .field("bold", bold_);
}

TOY_REGISTER(TextLabel);

}  // namespace toy
