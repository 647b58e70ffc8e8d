#include "toy/render/changed_tiles.h"

#include <algorithm>
#include <cstring>

namespace toy {
namespace {

// Each step is one-to-one in the hash for a given word (a multiply by an odd number, a
// shift mixed back in), so a tile that differs from the last frame in one word always
// hashes differently. Four streams of words keep the multiplier busy; a tile's rows are
// cut into them the same way every frame.
inline uint64_t mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

uint64_t hashTile(const uint32_t* pixels, int pitch, int columns, int rows) {
    uint64_t lane[4] = {0x9E3779B97F4A7C15ull ^ uint64_t(columns) << 32 ^ uint64_t(rows), 1, 2, 3};
    for (int y = 0; y < rows; ++y) {
        const uint32_t* p = pixels + size_t(y) * pitch;
        int x = 0;
        for (; x + 8 <= columns; x += 8) {
            uint64_t words[4];
            std::memcpy(words, p + x, sizeof words);
            for (int i = 0; i < 4; ++i) lane[i] = mix(lane[i], words[i]);
        }
        for (; x < columns; ++x) lane[0] = mix(lane[0], p[x]);
    }
    return mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
}

}  // namespace

const std::vector<PixelRect>& ChangedTiles::update(const uint32_t* pixels, int width, int height, int pitch,
                                                   std::span<const uint8_t> drawn) {
    changed_.clear();
    const int across = (width + kTileWidth - 1) / kTileWidth, down = (height + kTileHeight - 1) / kTileHeight;
    const bool whole = last_.size() != size_t(across) * down || width != width_ || height != height_;
    const bool some = !whole && drawn.size() == size_t(across) * down;
    last_.resize(size_t(across) * down);
    width_ = width, height_ = height;
    for (int band = 0; band < down; ++band) {
        const int top = band * kTileHeight, rows = std::min(kTileHeight, height - top);
        int runStart = -1;
        for (int tile = 0; tile < across; ++tile) {
            const int left = tile * kTileWidth, columns = std::min(kTileWidth, width - left);
            uint64_t& kept = last_[size_t(band) * across + tile];
            bool differs = false;
            if (!some || drawn[size_t(band) * across + tile]) {
                const uint64_t h = hashTile(pixels + size_t(top) * pitch + left, pitch, columns, rows);
                differs = whole || h != kept;
                kept = h;
            }
            if (differs) {
                if (runStart < 0) runStart = left;
                continue;
            }
            if (runStart >= 0) changed_.push_back({runStart, top, left - runStart, rows});
            runStart = -1;
        }
        if (runStart >= 0) changed_.push_back({runStart, top, width - runStart, rows});
    }
    if (whole && width > 0 && height > 0) changed_.assign(1, {0, 0, width, height});
    return changed_;
}

}  // namespace toy
