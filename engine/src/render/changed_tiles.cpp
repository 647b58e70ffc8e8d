#include "toy/render/changed_tiles.h"

#include <algorithm>
#include <cstring>

namespace toy {

const std::vector<PixelRect>& ChangedTiles::update(const uint32_t* pixels, int width, int height, int pitch) {
    changed_.clear();
    const size_t size = size_t(width) * height;
    if (last_.size() != size || width != width_ || height != height_) {
        last_.resize(size);
        width_ = width, height_ = height;
        for (int y = 0; y < height; ++y)
            std::memcpy(&last_[size_t(y) * width], pixels + size_t(y) * pitch, size_t(width) * 4);
        if (size) changed_.push_back({0, 0, width, height});
        return changed_;
    }
    for (int top = 0; top < height; top += kTileHeight) {
        const int rows = std::min(kTileHeight, height - top);
        int runStart = -1;
        for (int left = 0; left < width; left += kTileWidth) {
            bool differs = false;
            const int columns = std::min(kTileWidth, width - left);
            for (int y = top; y < top + rows && !differs; ++y)
                differs = std::memcmp(pixels + size_t(y) * pitch + left, &last_[size_t(y) * width + left],
                                      size_t(columns) * 4) != 0;
            if (differs) {
                for (int y = top; y < top + rows; ++y)
                    std::memcpy(&last_[size_t(y) * width + left], pixels + size_t(y) * pitch + left,
                                size_t(columns) * 4);
                if (runStart < 0) runStart = left;
                continue;
            }
            if (runStart >= 0) changed_.push_back({runStart, top, left - runStart, rows});
            runStart = -1;
        }
        if (runStart >= 0) changed_.push_back({runStart, top, width - runStart, rows});
    }
    return changed_;
}

}  // namespace toy
