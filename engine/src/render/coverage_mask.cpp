/*
 * Rasterizes polygons into per-pixel coverage. fillPolygon() finds where each sub-scanline crosses
 * the outline and hands the stretches between crossings to addSpan(), which collects them in two
 * row buffers that are then summed into the mask. inset() starts from such a filled mask and
 * lowers it near the polygon's edge by distance.
 */
#include "coverage_mask.h"

#include <algorithm>
#include <cmath>

namespace toy {
namespace {

constexpr int kSubScanlines = 16;

}  // namespace

CoverageMask::CoverageMask(int width, int height)
    : width_(width), height_(height), coverage_(size_t(width) * height, 0.0f) {}

// A span from 1.25 to 4.5 with weight 1 adds 0.75 to row[1] and 0.5 to row[4]; full gets +1 at 2
// and -1 at 4, so the running sum gives pixels 2 and 3 full coverage.
void CoverageMask::addSpan(float from, float to, float weight, std::vector<float>& row,
                           std::vector<float>& full) const {
    from = std::clamp(from, 0.0f, float(width_));
    to = std::clamp(to, 0.0f, float(width_));
    if (to <= from) return;
    // A span ending at the right border would index one past the row. With width 8 and to 8, last
    // becomes 7 and to - last is 1, a whole pixel.
    const int first = int(from), last = std::min(int(to), width_ - 1);
    if (first == last) {
        row[first] += (to - from) * weight;
        return;
    }
    row[first] += (first + 1 - from) * weight;
    row[last] += (to - last) * weight;
    // Whole pixels in between, through a running difference that is summed once per row.
    full[first + 1] += weight;
    full[last] -= weight;
}

void CoverageMask::fillPolygon(const std::vector<Vec2>& points) {
    if (points.size() < 3 || width_ == 0) return;
    float top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int firstRow = std::max(0, int(std::floor(top))), lastRow = std::min(height_ - 1, int(bottom));

    std::vector<float> row(width_), full(width_ + 1), crossings;
    const float weight = 1.0f / kSubScanlines;
    for (int y = firstRow; y <= lastRow; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        std::fill(full.begin(), full.end(), 0.0f);
        for (int s = 0; s < kSubScanlines; ++s) {
            // Samples the middle of each sub-scanline: row 3 starts at 3.03125.
            const float sy = y + (s + 0.5f) * weight;
            crossings.clear();
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[j], b = points[i];
                // Counting a point on the line as above it makes a vertex shared by two edges
                // count consistently, keeps the crossings even in number, and skips horizontal
                // edges, which would divide by zero below.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
                addSpan(crossings[i], crossings[i + 1], weight, row, full);
        }
        float running = 0;
        float* out = &coverage_[size_t(y) * width_];
        for (int x = 0; x < width_; ++x) {
            running += full[x];
            // Adds to what is already there, so several polygons can share a mask, capped at 1.
            out[x] = std::min(1.0f, out[x] + row[x] + running);
        }
    }
}

CoverageMask CoverageMask::inset(const CoverageMask& filled, const std::vector<Vec2>& polygon, float width) {
    // Distance of each pixel centre to the edge, worked out only near the edge: each
    // segment visits the pixels of its box grown by the band.
    const float band = width + 1;
    std::vector<float> distance(filled.coverage_.size(), band);
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[j], b = polygon[i], ab = b - a;
        // Repeated points give a segment of no length; the floor avoids a division by zero and
        // leaves the distance to the point.
        const float lengthSquared = std::max(glm::dot(ab, ab), 1e-12f);
        const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - band)));
        const int x1 = std::min(filled.width_ - 1, int(std::max(a.x, b.x) + band));
        const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - band)));
        const int y1 = std::min(filled.height_ - 1, int(std::max(a.y, b.y) + band));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
                float& d = distance[size_t(y) * filled.width_ + x];
                d = std::min(d, glm::length(p - (a + ab * t)));
            }
        }
    }
    CoverageMask inner(filled.width_, filled.height_);
    // With width 2, distances of 1.5, 2 and 2.5 keep 0, 0.5 and 1. Pixels no segment visited still
    // hold band and are kept whole. Distance has no sign, so the minimum with the filled mask is
    // what clears the outside.
    for (size_t i = 0; i < distance.size(); ++i)
        inner.coverage_[i] =
            std::min(filled.coverage_[i], std::clamp(distance[i] - width + 0.5f, 0.0f, 1.0f));
    return inner;
}

}  // namespace toy
