#include "scaled_image_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <emmintrin.h>

namespace toy {
namespace {

constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

uint32_t swapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// Where each target pixel of a row (or column) of `targets` samples a span of `sources`
// texels: a 16.16 start and step, the target centre mapped to the source, rounded the
// same way at every size. Pixels before the first texel centre or past the last pair are
// held at the border.
struct Axis {
    int start, step, before = 0, after = 0;

    Axis(int sources, int targets) {
        step = int((int64_t(sources) << 16) / targets);
        const int64_t half = 1 << 15;
        start = int((int64_t(step) * (half & 0xFFFF) + 0x8000) >> 16) - int(half);
        int64_t at = start;
        for (int i = 0; i < targets; ++i, at += step) {
            if (at < 0)
                ++before;
            else if (int(at >> 16) > sources - 2)
                ++after;
        }
    }
    static int index(int64_t at) { return int(uint32_t(at) >> 16); }
    static uint32_t weight(int64_t at) { return (uint32_t(at) >> (16 - kWeightBits)) & (kWeightOne - 1); }
};

}  // namespace

size_t ScaledImageCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.stretch.source.x, k.stretch.source.y, k.stretch.source.width, k.stretch.source.height,
                  k.stretch.width, k.stretch.height,
                  int(k.stretch.flipX) | int(k.stretch.flipY) << 1 | int(k.bgr) << 2})
        h = h * 1000003u ^ size_t(v);
    return h;
}

// Separable, with the same sums: each target row first mixes its two texel rows by the
// vertical weight into 16-bit channels (at most 255 * 128), kept whole; then each target
// pixel mixes the two columns it samples by the horizontal weight and shifts the whole
// down once, as four texels mixed at once would.
void ScaledImageCache::stretch(const uint32_t* texels, int texelsPerRow, PixelRect source, int width,
                               int height, uint32_t* out) {
    stretchRows(texels, texelsPerRow, source, width, height, 0, height, out, size_t(width));
}

void ScaledImageCache::stretchRows(const uint32_t* texels, int texelsPerRow, PixelRect source, int width,
                                   int height, int first, int end, uint32_t* out, size_t outPitch) {
    const Axis across(source.width, width), down(source.height, height);
    const uint32_t* origin = texels + size_t(source.y) * texelsPerRow + source.x;
    // A one-texel-wide source has no right neighbour: it mixes with itself.
    const int lastPair = std::max(source.width - 2, 0), pairStep = source.width > 1 ? 1 : 0;
    // Where each target column samples: its left texel column, and the weights of the
    // left and right ones side by side as 16-bit halves.
    std::vector<int> left(static_cast<size_t>(width));
    std::vector<uint32_t> weights(static_cast<size_t>(width));
    {
        int64_t x = across.start + int64_t(across.before) * across.step;
        for (int col = 0; col < width; ++col) {
            uint32_t w = 0;
            if (col < across.before) {
                left[size_t(col)] = 0;
            } else if (col >= width - across.after) {
                left[size_t(col)] = lastPair;
                w = pairStep ? kWeightOne : 0;
            } else {
                left[size_t(col)] = Axis::index(x);
                w = Axis::weight(x);
                x += across.step;
            }
            weights[size_t(col)] = (kWeightOne - w) | w << 16;
        }
    }
    // One texel row mixed: four 16-bit channels a column, and one more column (the last
    // again) for the right neighbour of the last, or of a one-texel-wide source.
    std::vector<uint16_t> mixed(size_t(source.width + 1) * 4);
    int lastTop = -1;
    uint32_t lastWy = 0;
    int64_t y = down.start + int64_t(first) * down.step;
    for (int row = first; row < end; ++row, y += down.step) {
        const bool padded = row < down.before || row > height - 1 - down.after;
        const int top = padded ? (row < down.before ? 0 : source.height - 1) : Axis::index(y);
        const uint32_t wy = padded ? 0 : Axis::weight(y);
        uint32_t* o = out + size_t(row - first) * outPitch;
        if (top == lastTop && wy == lastWy) {
            std::memcpy(o, o - outPitch, size_t(width) * 4);
            continue;
        }
        lastTop = top, lastWy = wy;
        const uint32_t* r0 = origin + size_t(top) * texelsPerRow;
        const uint32_t* r1 = padded ? r0 : r0 + texelsPerRow;
        const __m128i uy = _mm_set1_epi16(short(kWeightOne - wy)), wy16 = _mm_set1_epi16(short(wy));
        const __m128i zero = _mm_setzero_si128();
        int c = 0;
        for (; c + 4 <= source.width; c += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c));
            auto half = [&](__m128i tw, __m128i bw) {
                return _mm_add_epi16(_mm_mullo_epi16(tw, uy), _mm_mullo_epi16(bw, wy16));
            };
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&mixed[size_t(c) * 4]),
                             half(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&mixed[size_t(c) * 4 + 8]),
                             half(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero)));
        }
        for (; c < source.width; ++c)
            for (int i = 0; i < 4; ++i)
                mixed[size_t(c) * 4 + i] = uint16_t(((r0[c] >> (8 * i)) & 0xFF) * (kWeightOne - wy) +
                                                    ((r1[c] >> (8 * i)) & 0xFF) * wy);
        std::copy_n(&mixed[size_t(source.width - 1) * 4], 4, &mixed[size_t(source.width) * 4]);
        // A column's two mixed texels side by side, channel by channel, times their weights.
        auto pixel = [&](int col) {
            const __m128i pair =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&mixed[size_t(left[size_t(col)]) * 4]));
            const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
            return _mm_srli_epi32(_mm_madd_epi16(sides, _mm_set1_epi32(int(weights[size_t(col)]))),
                                  2 * kWeightBits);
        };
        int col = 0;
        for (; col + 4 <= width; col += 4) {
            const __m128i ab = _mm_packs_epi32(pixel(col), pixel(col + 1));
            const __m128i cd = _mm_packs_epi32(pixel(col + 2), pixel(col + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + col), _mm_packus_epi16(ab, cd));
        }
        for (; col < width; ++col) {
            const __m128i p = _mm_packs_epi32(pixel(col), zero);
            o[col] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(p, zero)));
        }
    }
}

ScaledImageCache::Entry* ScaledImageCache::find(const Key& key, const Texture& texture) {
    auto& map = key.stretch.width ? stretched_ : converted_;
    const auto it = map.find(key);
    if (it == map.end()) return nullptr;
    // Another texture made where a dropped one was is not that one, and an edited one is
    // not what it was.
    if (it->second.owner.lock().get() != &texture || it->second.version != texture.version()) {
        bytes_ -= it->second.pixels.size() * 4;
        map.erase(it);
        return nullptr;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

ScaledImageCache::Entry& ScaledImageCache::add(const Key& key, const Texture& texture, Buffer pixels,
                                               int width, int height) {
    auto& map = key.stretch.width ? stretched_ : converted_;
    bytes_ += pixels.size() * 4;
    Entry& entry = map[key];
    entry = {texture.weak_from_this(), texture.version(), std::move(pixels), width, height, frame_, height};
    return entry;
}

ScaledImageCache::Pixels ScaledImageCache::texels(const Texture& texture, bool bgr) {
    const auto* own = reinterpret_cast<const uint32_t*>(texture.image().bytes().data());
    if (!bgr) return {own, texture.width(), texture.height()};
    const Key key{&texture, {}, bgr};
    if (const Entry* e = find(key, texture)) return {e->pixels.data(), e->width, e->height};
    Buffer pixels(own, own + size_t(texture.width()) * texture.height());
    for (uint32_t& p : pixels) p = swapRedBlue(p);
    const Entry& e = add(key, texture, std::move(pixels), texture.width(), texture.height());
    return {e.pixels.data(), e.width, e.height};
}

// The whole stretched copy, made at once.
ScaledImageCache::Entry& ScaledImageCache::make(const Key& key, const Texture& texture, const Pixels& all) {
    const Stretch& stretch = key.stretch;
    const PixelRect& s = stretch.source;
    Buffer pixels(size_t(stretch.width) * stretch.height);
    if (s.width == stretch.width && s.height == stretch.height) {
        for (int y = 0; y < s.height; ++y)
            std::memcpy(&pixels[size_t(y) * s.width], all.data + size_t(s.y + y) * all.width + s.x,
                        size_t(s.width) * 4);
    } else {
        ScaledImageCache::stretch(all.data, all.width, s, stretch.width, stretch.height, pixels.data());
    }
    // A flipped picture is stretched the right way round, then mirrored.
    if (stretch.flipX)
        for (int y = 0; y < stretch.height; ++y)
            std::reverse(pixels.begin() + long(y) * stretch.width,
                         pixels.begin() + long(y + 1) * stretch.width);
    if (stretch.flipY)
        for (int y = 0; y < stretch.height / 2; ++y)
            std::swap_ranges(pixels.begin() + long(y) * stretch.width,
                             pixels.begin() + long(y + 1) * stretch.width,
                             pixels.begin() + long(stretch.height - 1 - y) * stretch.width);
    ++made_;
    Entry& e = add(key, texture, std::move(pixels), stretch.width, stretch.height);
    trimToBudget();
    return e;
}

void ScaledImageCache::makeRows(Entry& entry, const Key& key, const Pixels& all, int end) {
    stretchRows(all.data, all.width, key.stretch.source, entry.width, entry.height, entry.rows, end,
                entry.pixels.data() + size_t(entry.rows) * entry.width, size_t(entry.width));
    entry.rows = end;
}

ScaledImageCache::Pixels ScaledImageCache::stretched(const Texture& texture, const Stretch& stretch,
                                                     bool bgr) {
    const Key key{&texture, stretch, bgr};
    Entry* e = find(key, texture);
    if (!e) e = &make(key, texture, texels(texture, bgr));
    if (e->rows < e->height) makeRows(*e, key, texels(texture, bgr), e->height);
    return {e->pixels.data(), e->width, e->height};
}

ScaledImageCache::Steps ScaledImageCache::stretchedInSteps(const Texture& texture, const Stretch& stretch,
                                                           bool bgr) {
    const Key key{&texture, stretch, bgr};
    const PixelRect& s = stretch.source;
    if (stretch.flipX || stretch.flipY || (s.width == stretch.width && s.height == stretch.height))
        return {stretched(texture, stretch, bgr), stretch.height, {}};
    const Pixels all = texels(texture, bgr);
    Entry* e = find(key, texture);
    if (!e) {
        bool opaque = true;
        for (int y = 0; y < s.height && opaque; ++y) {
            const uint32_t* row = all.data + size_t(s.y + y) * all.width + s.x;
            opaque = std::all_of(row, row + s.width, [](uint32_t p) { return p >> 24 == 255; });
        }
        if (!opaque) {
            const Entry& whole = make(key, texture, all);
            return {{whole.pixels.data(), whole.width, whole.height}, whole.height, {}};
        }
        ++made_;
        e = &add(key, texture, Buffer(size_t(stretch.width) * stretch.height), stretch.width, stretch.height);
        e->rows = 0;
        trimToBudget();
    }
    if (e->rows < e->height)
        makeRows(*e, key, all, std::min(e->height, e->rows + (e->height + kSteps - 1) / kSteps));
    return {{e->pixels.data(), e->width, e->height}, e->rows, all};
}

bool ScaledImageCache::changingSize(const Texture& texture, const Stretch& stretch, bool bgr) {
    // Frames are stamped from one here (zero: never drawn).
    const uint64_t now = frame_ + 1;
    const Key key{&texture, stretch, bgr};
    Key picture = key;
    picture.stretch.width = picture.stretch.height = 0;
    uint64_t& pictureDrawn = drawn_[picture];
    const bool drawnJustBefore = pictureDrawn != 0 && pictureDrawn + 1 >= now;
    pictureDrawn = now;
    if (!drawnJustBefore || find(key, texture)) return false;
    uint64_t& sizeDrawn = asked_[key];
    const bool held = sizeDrawn != 0 && sizeDrawn + 1 == now;
    sizeDrawn = now;
    return !held;
}

void ScaledImageCache::endFrame() {
    if (!kept_.empty())
        for (auto* map : {&stretched_, &converted_})
            for (auto& [key, entry] : *map)
                if (kept_.contains(key.texture)) entry.lastUsed = frame_;
    kept_.clear();
    ++frame_;
    // What was drawn two frames ago or before tells nothing about a change of size.
    for (auto* stamps : {&drawn_, &asked_})
        std::erase_if(*stamps, [&](const auto& item) { return item.second < frame_; });
    for (auto* map : {&stretched_, &converted_})
        std::erase_if(*map, [&](const auto& item) {
            const Entry& e = item.second;
            const bool drop = e.owner.expired() || frame_ - e.lastUsed > kKeepFrames;
            if (drop) bytes_ -= e.pixels.size() * 4;
            return drop;
        });
}

// Oldest stretched images first, never one drawn or kept on screen in this frame.
void ScaledImageCache::trimToBudget() {
    while (bytes_ > kBudgetBytes) {
        auto oldest = stretched_.end();
        for (auto it = stretched_.begin(); it != stretched_.end(); ++it)
            if (it->second.lastUsed < frame_ && !kept_.contains(it->first.texture) &&
                (oldest == stretched_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == stretched_.end()) return;
        bytes_ -= oldest->second.pixels.size() * 4;
        stretched_.erase(oldest);
    }
}

}  // namespace toy
