#include "retained_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "toy/render/changed_tiles.h"
#include "triangle_tiler.h"

namespace toy {
namespace {

constexpr int kTileWidth = ChangedTiles::kTileWidth, kTileHeight = ChangedTiles::kTileHeight;
// Every rectangle walks the whole list of steps and sets up each step it meets again: past
// this many, each band is drawn from its first changed tile to its last; past this share
// of the tiles changed, the whole frame is drawn as one.
constexpr size_t kMostRects = 16;
constexpr double kMostOfTheFrame = 0.5;

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool empty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

bool sameTarget(const SoftwareCanvas::Target& a, const SoftwareCanvas::Target& b) {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitch == b.pitch &&
           a.bgr == b.bgr;
}

// The pixels triangles over these vertices can set: the canvas snaps each corner to a
// whole pixel (towards zero) and a rectangle it copies may end a pixel past its corner,
// so a margin of two pixels holds them. Anything not finite reaches everywhere.
PixelRect vertexBounds(std::span<const Vertex> vertices) {
    constexpr double kFar = 1 << 28;
    double x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (const Vertex& v : vertices) {
        const double x = v.position.x, y = v.position.y;
        if (!std::isfinite(x) || !std::isfinite(y))
            return {-int(kFar), -int(kFar), 2 * int(kFar), 2 * int(kFar)};
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    if (x0 > x1) return {};
    auto clamp = [&](double v) { return int(std::clamp(v, -kFar, kFar)); };
    const int left = clamp(std::floor(x0) - 2), top = clamp(std::floor(y0) - 2);
    return {left, top, clamp(std::ceil(x1) + 2) - left, clamp(std::ceil(y1) + 2) - top};
}

}  // namespace

void RetainedFrame::begin(const SoftwareCanvas::Target& target) {
    target_ = target;
    clip_.reset();
    now_.steps.clear();
    now_.vertices.clear();
    now_.indices.clear();
    pending_ = true;
}

void RetainedFrame::reset() {
    last_.steps.clear();
    lastTarget_ = {};
}

void RetainedFrame::fill(const PixelRect& rect, Rgba8 color) {
    Step step;
    step.isFill = true;
    step.clip = clip_;
    step.rect = rect;
    step.color = color;
    now_.steps.push_back(std::move(step));
}

void RetainedFrame::draw(const Texture* texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
    Step step;
    step.clip = clip_;
    step.rect = vertexBounds(vertices);
    if (texture) {
        step.textured = true;
        step.texture = texture;
        step.held = texture->weak_from_this().lock();
        step.version = texture->version();
    }
    step.firstVertex = now_.vertices.size();
    step.vertexCount = vertices.size();
    step.firstIndex = now_.indices.size();
    step.indexCount = indices.size();
    now_.vertices.insert(now_.vertices.end(), vertices.begin(), vertices.end());
    now_.indices.insert(now_.indices.end(), indices.begin(), indices.end());
    now_.steps.push_back(std::move(step));
}

bool RetainedFrame::same(const Step& now, const Step& before) const {
    if (now.isFill != before.isFill || now.clip != before.clip || now.rect != before.rect) return false;
    if (now.isFill)
        return now.color.r == before.color.r && now.color.g == before.color.g &&
               now.color.b == before.color.b && now.color.a == before.color.a;
    if (now.textured != before.textured || now.vertexCount != before.vertexCount ||
        now.indexCount != before.indexCount)
        return false;
    // A texture let go since reads as none: another one at the same address is not it.
    if (now.textured && (before.shown.lock().get() != now.texture || now.version != before.version))
        return false;
    const auto alike = [](const auto* a, const auto* b, size_t n) {
        return n == 0 || std::memcmp(a, b, n * sizeof(*a)) == 0;
    };
    return alike(now_.vertices.data() + now.firstVertex, last_.vertices.data() + before.firstVertex,
                 now.vertexCount) &&
           alike(now_.indices.data() + now.firstIndex, last_.indices.data() + before.firstIndex,
                 now.indexCount);
}

PixelRect RetainedFrame::reach(const Step& step) const {
    PixelRect r = intersect(step.rect, {0, 0, target_.width, target_.height});
    if (step.clip) r = intersect(r, *step.clip);
    return r;
}

void RetainedFrame::mark(const PixelRect& r) {
    if (empty(r)) return;
    const int tx0 = r.x / kTileWidth, tx1 = (r.x + r.width - 1) / kTileWidth;
    const int ty0 = r.y / kTileHeight, ty1 = (r.y + r.height - 1) / kTileHeight;
    for (int ty = ty0; ty <= ty1; ++ty)
        std::fill_n(dirty_.begin() + ptrdiff_t(ty) * across_ + tx0, tx1 - tx0 + 1, uint8_t(1));
}

// Runs of changed tiles along each band; a run of the band above with the same columns
// grows down instead of starting a rectangle of its own.
void RetainedFrame::join() {
    rects_.clear();
    open_.clear();  // the rectangles that reach the top of the band
    for (int band = 0; band < down_; ++band) {
        const int top = band * kTileHeight, rows = std::min(kTileHeight, target_.height - top);
        const uint8_t* flags = &dirty_[size_t(band) * across_];
        growing_.clear();
        for (int tile = 0; tile < across_;) {
            if (!flags[tile]) {
                ++tile;
                continue;
            }
            const int first = tile;
            while (tile < across_ && flags[tile]) ++tile;
            const int left = first * kTileWidth, width = std::min(tile * kTileWidth, target_.width) - left;
            const auto grows = std::find_if(open_.begin(), open_.end(), [&](size_t i) {
                return rects_[i].x == left && rects_[i].width == width;
            });
            if (grows != open_.end()) {
                rects_[*grows].height += rows;
                growing_.push_back(*grows);
            } else {
                rects_.push_back({left, top, width, rows});
                growing_.push_back(rects_.size() - 1);
            }
        }
        std::swap(open_, growing_);
    }
}

bool RetainedFrame::finish(SoftwareCanvas& canvas, TriangleTiler& tiler) {
    if (!pending_) return false;
    pending_ = false;
    across_ = (target_.width + kTileWidth - 1) / kTileWidth;
    down_ = (target_.height + kTileHeight - 1) / kTileHeight;
    dirty_.assign(size_t(across_) * down_, 0);
    const PixelRect whole{0, 0, target_.width, target_.height};
    if (!sameTarget(target_, lastTarget_)) {
        mark(whole);
    } else {
        // The steps alike at the start and at the end stay; between them, steps are
        // compared in pairs when both frames have as many there, else all of them count.
        const std::vector<Step>& a = now_.steps;
        const std::vector<Step>& b = last_.steps;
        size_t head = 0, tail = 0;
        while (head < a.size() && head < b.size() && same(a[head], b[head])) ++head;
        while (tail < a.size() - head && tail < b.size() - head &&
               same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
            ++tail;
        const size_t changedNow = a.size() - head - tail, changedBefore = b.size() - head - tail;
        for (size_t i = 0; i < std::max(changedNow, changedBefore); ++i) {
            const Step* n = i < changedNow ? &a[head + i] : nullptr;
            const Step* o = i < changedBefore ? &b[head + i] : nullptr;
            if (n && o && changedNow == changedBefore && same(*n, *o)) continue;
            if (n) mark(reach(*n));
            if (o) mark(reach(*o));
        }
    }
    if (double(std::count(dirty_.begin(), dirty_.end(), 1)) > kMostOfTheFrame * double(dirty_.size()))
        mark(whole);
    join();
    if (rects_.size() > kMostRects) {
        for (int band = 0; band < down_; ++band) {
            uint8_t* flags = &dirty_[size_t(band) * across_];
            const auto first = std::find(flags, flags + across_, 1);
            const auto last =
                std::find(std::make_reverse_iterator(flags + across_), std::make_reverse_iterator(flags), 1);
            if (first != flags + across_) std::fill(first, last.base(), uint8_t(1));
        }
        join();
    }

    for (const PixelRect& area : rects_)
        for (const Step& step : now_.steps) {
            if (empty(intersect(reach(step), area))) continue;
            canvas.setClip(step.clip ? intersect(*step.clip, area) : area);
            if (step.isFill)
                canvas.fill(step.rect, step.color);
            else
                canvas.drawCut(tiler, step.texture,
                               std::span(now_.vertices).subspan(step.firstVertex, step.vertexCount),
                               std::span(now_.indices).subspan(step.firstIndex, step.indexCount));
        }
    canvas.setClip(std::nullopt);
    // Pictures shown but not drawn again are still in use: their stretched copies stay.
    for (Step& step : now_.steps) {
        if (step.texture) canvas.cache().keep(*step.texture);
        step.shown = step.held;
        step.held.reset();
    }
    std::swap(now_, last_);
    lastTarget_ = target_;
    return !rects_.empty();
}

}  // namespace toy
