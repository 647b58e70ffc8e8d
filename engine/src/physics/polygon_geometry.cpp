/*
 * Splits a polygon outline into convex pieces. convexPieces() welds close points, turns the
 * outline counter-clockwise and drops it when it has next to no area. A convex outline with few
 * enough points is returned whole; others are cut into triangles. The winding must be settled
 * before the cutting, because the ear test reads a positive cross product as a convex corner.
 */
#include "physics/polygon_geometry.h"

#include <algorithm>

namespace toy::polygon {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise; a point on an edge counts as inside, so it blocks the ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple outline into triangles.
std::vector<std::vector<Vec2>> triangles(std::vector<Vec2> ring, float minArea) {
    std::vector<std::vector<Vec2>> out;
    // Each clip removes one point, so n - 3 rounds are enough: five points need two, well under
    // the limit of 25.
    int guard = int(ring.size() * ring.size());
    while (ring.size() > 3 && guard-- > 0) {
        const int n = int(ring.size());
        bool clipped = false;
        for (int i = 0; i < n && !clipped; ++i) {
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !insideTriangle(ring[j], a, b, c);
            }
            if (!empty) continue;
            // An ear too thin to make a piece still loses its corner, so the ring keeps shrinking.
            if (cross(b - a, c - a) > minArea) out.push_back({a, b, c});
            ring.erase(ring.begin() + i);
            clipped = true;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was found
    }
    if (ring.size() == 3 && doubleArea(ring) > minArea) out.push_back(ring);
    return out;
}

}  // namespace

float doubleArea(const std::vector<Vec2>& outline) {
    float sum = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) sum += cross(outline[i], outline[(i + 1) % n]);
    return sum;
}

std::vector<Vec2> welded(const std::vector<Vec2>& outline, float weld) {
    std::vector<Vec2> out;
    // Distance is measured from the last kept point: with a weld of 0.1, points at 0, 0.06 and
    // 0.12 along a line keep the first and the third.
    for (Vec2 p : outline)
        if (out.empty() || glm::distance(out.back(), p) > weld) out.push_back(p);
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= weld) out.pop_back();
    return out;
}

bool isConvex(const std::vector<Vec2>& outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float turn = cross(outline[(i + 1) % n] - outline[i], outline[(i + 2) % n] - outline[(i + 1) % n]);
        // Straight corners have no say; an outline with nothing else ends with sign 0 and is not
        // convex.
        if (turn == 0) continue;
        if (sign == 0)
            sign = turn;
        else if ((turn > 0) != (sign > 0))
            return false;
    }
    return sign != 0;
}

std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, int maxVertices, float weld) {
    outline = welded(outline, weld);
    if (outline.size() < 3) return {};
    if (doubleArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    // Compared with doubled areas, hence the 2: a weld of 0.1 gives 0.02, an area of 0.01.
    const float minArea = 2 * weld * weld;
    if (doubleArea(outline) <= minArea) return {};
    if (int(outline.size()) <= maxVertices && isConvex(outline)) return {outline};
    return triangles(std::move(outline), minArea);
}

}  // namespace toy::polygon
