// Changed tiles: which parts of a frame differ from the last one, so that a window is
// sent only those. The frame is cut into tiles of 64 x 32 pixels; the changed tiles of
// each band of tile rows are joined into rectangles. It keeps a 64-bit hash of each tile
// of the last frame, not its pixels; the first frame, one of a new size and one after
// reset() are changed all over.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toy/render/vertex.h"

namespace toy {

class ChangedTiles {
public:
    static constexpr int kTileWidth = 64, kTileHeight = 32;

    // `pitch` in pixels. The rectangles are valid until the next call. With `drawn` (a flag
    // a tile, row by row), only the tiles flagged can have changed since the last call:
    // the others are not read.
    const std::vector<PixelRect>& update(const uint32_t* pixels, int width, int height, int pitch,
                                         std::span<const uint8_t> drawn = {});
    // The next frame is sent whole (the window was uncovered, say).
    void reset() { last_.clear(); }

private:
    std::vector<uint64_t> last_;  // hash of each tile, row by row
    int width_ = 0, height_ = 0;
    std::vector<PixelRect> changed_;
};

}  // namespace toy
