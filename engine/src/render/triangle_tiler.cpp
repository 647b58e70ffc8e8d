#include "triangle_tiler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace toy {
namespace {

// Measured with SDL 2.26: a triangle draws right while twice its area in pixels times the
// largest texel coordinate it reaches stays under 2^29, and plain ones while twice their
// area does. Half of that leaves a margin.
constexpr double kSafeProduct = double(1 << 28);
// Coordinates this far overflow SDL's fixed point whatever the area.
constexpr float kFarCoordinate = float(1 << 24);
constexpr int kLargestTile = 4096, kSmallestTile = 16;

bool sameColor(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A texture coordinate that falls on a texel's edge, as that edge.
std::optional<int> wholeTexel(float uv, int texels) {
    const float at = uv * float(texels), edge = std::round(at);
    if (!(std::abs(at - edge) <= 1e-3f) || edge < 0 || edge > float(texels)) return std::nullopt;
    return int(edge);
}

bool near(Vec2 p) { return std::abs(p.x) <= kFarCoordinate && std::abs(p.y) <= kFarCoordinate; }

double twiceArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
}

// The largest texel coordinate the vertices reach, at least 1 (plain colour reaches none).
double texelReach(std::span<const Vertex> vertices, glm::ivec2 texels) {
    double reach = 1;
    for (const Vertex& v : vertices)
        reach = std::max({reach, std::abs(double(v.uv.x)) * texels.x, std::abs(double(v.uv.y)) * texels.y});
    return reach;
}

Vertex between(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    return {glm::mix(a.position, b.position, t),
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            glm::mix(a.uv, b.uv, t)};
}

// Where the edge a-b meets the line, worked out from its ends in a fixed order so that the
// two triangles along a shared edge get the very same point.
Vertex crossing(const Vertex* a, const Vertex* b, int axis, float value) {
    if (std::tie(b->position.x, b->position.y) < std::tie(a->position.x, a->position.y)) std::swap(a, b);
    Vertex v = between(*a, *b, (value - a->position[axis]) / (b->position[axis] - a->position[axis]));
    v.position[axis] = value;
    return v;
}

}  // namespace

TriangleTiler::Plan TriangleTiler::tile(std::span<const Vertex> vertices, std::span<const int> indices,
                                        glm::ivec2 texels, glm::ivec2 screen) {
    const double reach = texelReach(vertices, texels);
    auto indexed = [&](size_t i) {
        return std::all_of(&indices[i], &indices[i] + 3, [&](int k) { return size_t(k) < vertices.size(); });
    };
    auto fits = [&](size_t i) {
        if (!indexed(i)) return true;  // SDL turns the draw down itself
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        return near(a) && near(b) && near(c) && twiceArea(a, b, c) * reach <= kSafeProduct;
    };
    bool allFit = true;
    for (size_t i = 0; i + 2 < indices.size() && allFit; i += 3) allFit = fits(i);
    steps_.clear();
    if (allFit) {
        steps_.push_back({0, int(indices.size()), std::nullopt});
        return {vertices, indices, steps_};
    }

    // A piece inside a tile has at most the tile's area, twice over for both halves of it.
    int tileSize = kLargestTile;
    while (tileSize > kSmallestTile && double(tileSize) * tileSize * reach > kSafeProduct) tileSize /= 2;
    vertices_.clear();
    indices_.clear();
    runStart_ = 0;
    for (size_t i = 0; i + 2 < indices.size();) {
        // The two halves of a rectangle have the same area: the first one tells for both.
        if (!fits(i))
            if (const auto copy = rectangleAt(vertices, indices, i, texels, screen)) {
                endRun();
                steps_.push_back({0, 0, copy});
                i += 6;
                continue;
            }
        if (indexed(i))
            cut(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], float(tileSize),
                screen);
        i += 3;
    }
    endRun();
    return {vertices_, indices_, steps_};
}

// The two triangles from `at` as a copy: the two halves of an upright rectangle in one
// colour, showing whole texels the right way up. SDL's copy scales all of the rectangle,
// off-screen parts too, so one mostly off screen is cut instead.
std::optional<TriangleTiler::RectangleCopy> TriangleTiler::rectangleAt(std::span<const Vertex> vertices,
                                                                       std::span<const int> indices,
                                                                       size_t at, glm::ivec2 texels,
                                                                       glm::ivec2 screen) const {
    if (texels.x <= 0 || texels.y <= 0 || at + 6 > indices.size()) return std::nullopt;
    const int* triangles = &indices[at];
    for (const int* t : {triangles, triangles + 3})
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return std::nullopt;
    std::array<int, 4> distinct{};
    int count = 0;
    for (int k = 0; k < 6; ++k) {
        if (size_t(triangles[k]) >= vertices.size()) return std::nullopt;
        if (std::find(distinct.begin(), distinct.begin() + count, triangles[k]) != distinct.begin() + count)
            continue;
        if (count == 4) return std::nullopt;
        distinct[count++] = triangles[k];
    }
    if (count != 4) return std::nullopt;
    Vec2 low = vertices[distinct[0]].position, high = low;
    for (int k : distinct) {
        low = glm::min(low, vertices[k].position);
        high = glm::max(high, vertices[k].position);
    }
    if (!(low.x < high.x && low.y < high.y)) return std::nullopt;
    // Corner 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    auto cornerOf = [&](int k) {
        const Vec2 p = vertices[k].position;
        const bool left = p.x == low.x, right = p.x == high.x, top = p.y == low.y, bottom = p.y == high.y;
        return (left || right) && (top || bottom) ? int(right) + 2 * int(bottom) : -1;
    };
    std::array<const Vertex*, 4> corners{};
    for (int k : distinct) {
        const int corner = cornerOf(k);
        if (corner < 0 || corners[corner]) return std::nullopt;
        corners[corner] = &vertices[k];
    }
    // Both triangles on either side of a diagonal, or they would overlap.
    int shared = 0;
    for (int k = 0; k < 3; ++k)
        if (std::find(triangles + 3, triangles + 6, triangles[k]) != triangles + 6)
            shared ^= cornerOf(triangles[k]);
    if (shared != 3) return std::nullopt;
    for (const Vertex* v : corners)
        if (!sameColor(v->color, corners[0]->color)) return std::nullopt;
    const Vec2 uvLow = corners[0]->uv, uvHigh = corners[3]->uv;
    if (corners[1]->uv != Vec2(uvHigh.x, uvLow.y) || corners[2]->uv != Vec2(uvLow.x, uvHigh.y) ||
        !(uvLow.x < uvHigh.x && uvLow.y < uvHigh.y))
        return std::nullopt;
    const auto x0 = wholeTexel(uvLow.x, texels.x), x1 = wholeTexel(uvHigh.x, texels.x);
    const auto y0 = wholeTexel(uvLow.y, texels.y), y1 = wholeTexel(uvHigh.y, texels.y);
    if (!x0 || !x1 || !y0 || !y1) return std::nullopt;
    const Vec2 shown = glm::max(glm::min(high, Vec2(screen)) - glm::max(low, Vec2(0)), Vec2(0));
    const Vec2 size = high - low;
    if (double(shown.x) * shown.y * 2 < double(size.x) * size.y) return std::nullopt;
    return RectangleCopy{low, high, {*x0, *y0, *x1 - *x0, *y1 - *y0}, corners[0]->color};
}

void TriangleTiler::cut(const Vertex& a, const Vertex& b, const Vertex& c, float tileSize,
                        glm::ivec2 screen) {
    const Vec2 low = glm::min(a.position, glm::min(b.position, c.position));
    const Vec2 high = glm::max(a.position, glm::max(b.position, c.position));
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        return;
    const Vec2 from = glm::max(low, Vec2(0)), to = glm::min(high, Vec2(screen));
    if (from.x >= to.x || from.y >= to.y) return;
    const glm::ivec2 first(glm::floor(from / tileSize)), last = glm::ivec2(glm::ceil(to / tileSize)) - 1;
    auto start = [&](int tile) { return float(tile) * tileSize; };
    auto end = [&](int tile, int axis) { return std::min(float(tile + 1) * tileSize, float(screen[axis])); };

    triangle_ = {a, b, c};
    if (first == last && low == from && high.x <= end(last.x, 0) && high.y <= end(last.y, 1)) {
        addFan(triangle_);
        return;
    }
    for (int y = first.y; y <= last.y; ++y) {
        clip(triangle_, scratch_, 1, start(y), false);
        clip(scratch_, strip_, 1, end(y, 1), true);
        if (strip_.size() < 3) continue;
        for (int x = first.x; x <= last.x; ++x) {
            clip(strip_, scratch_, 0, start(x), false);
            clip(scratch_, piece_, 0, end(x, 0), true);
            if (piece_.size() >= 3) addFan(piece_);
        }
    }
}

void TriangleTiler::clip(const Polygon& in, Polygon& out, int axis, float value, bool keepBelow) {
    out.clear();
    auto inside = [&](const Vertex& v) {
        return keepBelow ? v.position[axis] <= value : v.position[axis] >= value;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& from = in[i];
        const Vertex& to = in[(i + 1) % in.size()];
        if (inside(from)) out.push_back(from);
        if (inside(from) != inside(to)) out.push_back(crossing(&from, &to, axis, value));
    }
}

void TriangleTiler::endRun() {
    const int end = int(indices_.size());
    if (end > runStart_) steps_.push_back({runStart_, end - runStart_, std::nullopt});
    runStart_ = end;
}

// Every piece triangle gets vertices of its own: SDL draws two triangles that share an
// edge and make a rectangle as one copy with whole-texel bounds, which would shift the
// texture at the cuts.
void TriangleTiler::addFan(const Polygon& piece) {
    for (size_t i = 1; i + 1 < piece.size(); ++i)
        for (const Vertex* v : {&piece[0], &piece[i], &piece[i + 1]}) {
            indices_.push_back(int(vertices_.size()));
            vertices_.push_back(*v);
        }
}

}  // namespace toy
