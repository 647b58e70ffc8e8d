// Vertex: one corner of a drawn triangle in window pixels (origin top left), with its
// colour and texture coordinate. Laid out like SDL's own vertex so that batches go to
// the renderer without copying.
#pragma once

#include <algorithm>
#include <cstdint>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace toy {

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba8 from(const Color& c) {
        auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
};

struct Vertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

// A rectangle of window pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace toy
