#include "toy/render/changed_tiles.h"

#include <algorithm>

namespace toy {
namespace {

uint64_t hashTile(const uint32_t* pixels, int pitch, int columns, int rows) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(columns) << 32 ^ uint64_t(rows);
    for (int y = 0; y < rows; ++y) {
        const uint32_t* p = pixels + size_t(y) * pitch;
        for (int x = 0; x < columns; ++x) h = (h ^ p[x]) * 0x100000001B3ull ^ (h >> 29);
    }
    return h;
}

}  // namespace

const std::vector<PixelRect>& ChangedTiles::update(const uint32_t* pixels, int width, int height, int pitch) {
    changed_.clear();
    const int across = (width + kTileWidth - 1) / kTileWidth, down = (height + kTileHeight - 1) / kTileHeight;
    const bool whole = last_.size() != size_t(across) * down || width != width_ || height != height_;
    last_.resize(size_t(across) * down);
    width_ = width, height_ = height;
    for (int band = 0; band < down; ++band) {
        const int top = band * kTileHeight, rows = std::min(kTileHeight, height - top);
        int runStart = -1;
        for (int tile = 0; tile < across; ++tile) {
            const int left = tile * kTileWidth, columns = std::min(kTileWidth, width - left);
            const uint64_t h = hashTile(pixels + size_t(top) * pitch + left, pitch, columns, rows);
            uint64_t& kept = last_[size_t(band) * across + tile];
            const bool differs = whole || h != kept;
            kept = h;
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
