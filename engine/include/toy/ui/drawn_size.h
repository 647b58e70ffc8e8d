// Drawn size: whether a picture's size on screen is changing frame after frame (a scale
// tween growing or shrinking it), from the size it is drawn at in each frame. Pictures
// drawn for their size use it to hold on to the pixels they have while the size moves,
// instead of drawing themselves again at every size they pass through.
#pragma once

#include <cstdint>

#include "toy/core/math.h"

namespace toy {

class DrawnSize {
public:
    // The size drawn in frame `frame`; whether it differs from the one of the frame before.
    // Drawn again in the same frame, the answer stays that of its first drawing.
    bool changing(Vec2 size, uint64_t frame) {
        if (frame != frame_) {
            changing_ = drawn_ && frame == frame_ + 1 && size != size_;
            drawn_ = true, size_ = size, frame_ = frame;
        }
        return changing_;
    }

private:
    Vec2 size_{0};
    uint64_t frame_ = 0;
    bool drawn_ = false, changing_ = false;
};

}  // namespace toy
