// Coverage mask: how much of each pixel a polygon covers, from 0 to 1, for antialiased
// placeholder shapes. Polygons are in pixel coordinates (y down) and filled even-odd:
// sixteen sub-scanlines per pixel row, each crossing with exact horizontal coverage.
// An inset mask keeps what lies deeper than a width inside the polygon (outlines).
#pragma once

#include <vector>

#include "toy/core/math.h"

namespace toy {

class CoverageMask {
public:
    CoverageMask(int width, int height);

    void fillPolygon(const std::vector<Vec2>& points);
    // `filled` (the mask of `polygon`) without a band of `width` pixels along its edge.
    static CoverageMask inset(const CoverageMask& filled, const std::vector<Vec2>& polygon, float width);
    float at(int x, int y) const { return coverage_[size_t(y) * width_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void addSpan(float from, float to, float weight, std::vector<float>& row, std::vector<float>& full) const;

    int width_, height_;
    std::vector<float> coverage_;
};

}  // namespace toy
