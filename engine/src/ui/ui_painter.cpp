/*
 * Sends textured quads either to a camera's draw batch or to the screen overlay, cut to the
 * current clip rectangle. beginCamera or beginOverlay picks the target, quad rejects what can't be
 * seen and forwards the rest, and end closes the pass. Camera quads are clipped as polygons, so
 * they may be rotated; overlay quads are handled as upright boxes, with partly shown textures
 * copied into small crops. Those crops are cached in crops_ from one pass to the next.
 */
#include "toy/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "toy/render/overlay.h"

namespace toy {
namespace {

struct ClipVertex {
    Vec2 position;
    Vec2 uv;
};

// One side of the clip: keeps the part of the polygon where inside() holds.
template <class Inside, class Cross>
std::vector<ClipVertex> cut(const std::vector<ClipVertex>& polygon, Inside inside, Cross cross) {
    // Walks the edges in order, the last one wrapping back to the first corner. An edge that
    // crosses the side adds a point with its uv blended by the same fraction, so the texture does
    // not shift where it is cut.
    std::vector<ClipVertex> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = inside(a.position), bIn = inside(b.position);
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // Called just when one end is inside and the other is not, so the two ends differ on
            // this axis and the division in cross cannot be by zero.
            const float t = cross(a.position, b.position);
            out.push_back({glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t)});
        }
    }
    return out;
}

std::vector<ClipVertex> clipToRect(std::vector<ClipVertex> polygon, const Rect& clip) {
    const Vec2 low = clip.min(), high = clip.max();
    for (int axis = 0; axis < 2 && !polygon.empty(); ++axis) {
        polygon = cut(
            polygon, [&](Vec2 p) { return p[axis] >= low[axis]; },
            [&](Vec2 a, Vec2 b) { return (low[axis] - a[axis]) / (b[axis] - a[axis]); });
        if (polygon.empty()) break;
        polygon = cut(
            polygon, [&](Vec2 p) { return p[axis] <= high[axis]; },
            [&](Vec2 a, Vec2 b) { return (high[axis] - a[axis]) / (b[axis] - a[axis]); });
    }
    return polygon;
}

Rect boxOf(const std::array<Vec2, 4>& corners) {
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return Rect::fromMinMax(low, high);
}

bool inside(const Rect& box, const Rect& clip) {
    return box.x >= clip.x && box.y >= clip.y && box.x + box.width <= clip.x + clip.width &&
           box.y + box.height <= clip.y + clip.height;
}

}  // namespace

const std::shared_ptr<Texture>& UiPainter::whiteTexture() {
    static const std::shared_ptr<Texture> white = Texture::create(Image(4, 4, Color::white()));
    return white;
}

void UiPainter::beginCamera(DrawBatch& batch) {
    // quad tells the two modes apart by this pointer. The batch is not owned and has to live until
    // end() or the next begin call.
    batch_ = &batch;
    pixelsPerUnit_ = batch.view() ? batch.view()->pixelsPerUnit() : 1;
    // A clip left from the previous target would be in the wrong coordinates here.
    clip_.reset();
}

void UiPainter::beginOverlay(int depth, float screenHeight) {
    batch_ = nullptr;
    pixelsPerUnit_ = 1;
    depth_ = depth;
    screenHeight_ = screenHeight;
    clip_.reset();
}

void UiPainter::end() {
    batch_ = nullptr;
    // Crops not drawn since the last end() go. This has to come before the flags are cleared, or
    // every crop would be dropped.
    std::erase_if(crops_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, crop] : crops_) crop.used = false;
}

void UiPainter::quad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
                     const std::array<Vec2, 4>& uvs, const Color& color) {
    if (!texture || color.a <= 0) return;
    // A cheap test on the bounding box; a rotated quad can pass it and still be clipped to nothing
    // later.
    if (clip_ && !boxOf(corners).overlaps(*clip_)) return;
    if (batch_)
        cameraQuad(texture.get(), corners, uvs, Rgba8::from(color));
    else
        overlayQuad(texture, corners, uvs, color);
}

void UiPainter::cameraQuad(const Texture* texture, const std::array<Vec2, 4>& corners,
                           const std::array<Vec2, 4>& uvs, Rgba8 color) {
    if (!clip_ || inside(boxOf(corners), *clip_)) {
        batch_->quad(texture, corners, uvs, color);
        return;
    }
    std::vector<ClipVertex> polygon;
    for (int i = 0; i < 4; ++i) polygon.push_back({corners[i], uvs[i]});
    polygon = clipToRect(std::move(polygon), *clip_);
    // Fewer than three corners enclose no area.
    if (polygon.size() < 3) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const ClipVertex& v : polygon) vertices.push_back({v.position, color, v.uv});
    // A fan around corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4). This relies on the
    // polygon being convex, which clipping a convex quad preserves.
    for (int i = 1; i + 1 < int(polygon.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    batch_->triangles(texture, vertices, indices);
}

void UiPainter::overlayQuad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
                            const std::array<Vec2, 4>& uvs, const Color& color) {
    const Rect box = boxOf(corners);
    const Rect shown = clip_ ? box.intersection(*clip_) : box;
    if (shown.width <= 0 || shown.height <= 0 || box.width <= 0 || box.height <= 0) return;
    // The shown part as fractions of the box, then as texture coordinates (uv rows run down).
    const Vec2 from = (shown.min() - box.min()) / Vec2(box.width, box.height);
    const Vec2 to = (shown.max() - box.min()) / Vec2(box.width, box.height);
    const Vec2 uvLow = uvs[0], uvHigh = uvs[2];
    // v runs against y, so the top of the shown part gives the smaller v. With uvs from (0, 1) to
    // (1, 0) and just the lower half shown, to.y is 0.5 and v covers 0.5 to 1.
    const Vec2 uvFrom(glm::mix(uvLow.x, uvHigh.x, from.x), glm::mix(uvLow.y, uvHigh.y, to.y));
    const Vec2 uvTo(glm::mix(uvLow.x, uvHigh.x, to.x), glm::mix(uvLow.y, uvHigh.y, from.y));
    // Turns a bottom-up y into a top-down one: on a screen 600 high, a box at y 100 with height 50
    // starts at 450.
    const Rect screen{shown.x, screenHeight_ - shown.y - shown.height, shown.width, shown.height};
    const bool whole = uvFrom == Vec2(0) && uvTo == Vec2(1);
    // White looks the same whichever part is shown, so it needs no crop.
    if (whole || texture == whiteTexture()) {
        Overlay::drawTexture(screen, texture, color, depth_);
        return;
    }
    const int w = texture->width(), h = texture->height();
    // Rounds outwards to whole pixels and keeps at least one: in a texture 64 wide, u from 0.26 to
    // 0.5 becomes pixels 16 to 32.
    const int x0 = std::clamp(int(std::floor(std::min(uvFrom.x, uvTo.x) * w)), 0, w - 1);
    const int y0 = std::clamp(int(std::floor(std::min(uvFrom.y, uvTo.y) * h)), 0, h - 1);
    const int x1 = std::clamp(int(std::ceil(std::max(uvFrom.x, uvTo.x) * w)), x0 + 1, w);
    const int y1 = std::clamp(int(std::ceil(std::max(uvFrom.y, uvTo.y) * h)), y0 + 1, h);
    Overlay::drawTexture(screen, cropped(texture, {x0, y0, x1 - x0, y1 - y0}), color, depth_);
}

const std::shared_ptr<Texture>& UiPainter::cropped(const std::shared_ptr<Texture>& texture,
                                                   const PixelRect& part) {
    // A new key creates an empty entry, which the test below then fills. The entry keeps its
    // source texture alive, so the address in the key cannot pass to another texture meanwhile.
    Crop& crop = crops_[{texture.get(), {part.x, part.y, part.width, part.height}}];
    crop.used = true;
    if (crop.source != texture || !crop.texture) {
        Image image(part.width, part.height);
        const Image& source = texture->image();
        for (int y = 0; y < part.height; ++y)
            std::copy_n(source.pixel(part.x, part.y + y), size_t(part.width) * 4, image.pixel(0, y));
        crop.source = texture;
        crop.texture = Texture::create(std::move(image));
    }
    return crop.texture;
}

}  // namespace toy
