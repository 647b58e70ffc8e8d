#include "triangle_tiler.h"

#include <algorithm>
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

TriangleTiler::Mesh TriangleTiler::tile(std::span<const Vertex> vertices, std::span<const int> indices,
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
    if (allFit) return {vertices, indices};

    // A piece inside a tile has at most the tile's area, twice over for both halves of it.
    int tileSize = kLargestTile;
    while (tileSize > kSmallestTile && double(tileSize) * tileSize * reach > kSafeProduct) tileSize /= 2;
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indexed(i))
            cut(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], float(tileSize),
                screen);
    return {vertices_, indices_};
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
