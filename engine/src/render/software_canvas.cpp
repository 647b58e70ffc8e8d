/*
 * Draws rectangles, triangles and textured triangles into a buffer of 32-bit pixels on the CPU.
 * setTarget() must come first; the clip is then kept inside that target and later writes, except
 * clear(), go through it. draw() checks its input and looks at triangles in pairs: drawQuad()
 * hands upright rectangles to blendRect() or copyRect(), drawUpright() takes those it refuses, and
 * what remains goes to fillTriangle() or textureTriangle(). Those walk rows with Edges and step
 * colours and texel coordinates with Quotient, all in integers. Texels and stretched copies come
 * from cache_ in the target's byte order.
 */
#include "software_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "toy/render/pixel_blend.h"
#include "triangle_tiler.h"

namespace toy {
namespace {

using pixel_blend::channel;
using pixel_blend::Tint;

// A position's whole pixel: toward zero, as frames always were, or down, the pixel it lies
// in (see Target::snapDown).
int snap(float v, bool down) { return down ? int(std::floor(v)) : int(v); }

// Integer division in C++ truncates toward zero, so -7 / 2 is -3; this gives -4. The correction
// holds only for a positive divisor.
int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return q - (a % b != 0 && a < 0);
}

// (numerator at x) / denominator, truncated, for x stepping by one: the numerator grows
// by a constant, so quotient and remainder step without dividing. Numerators are never
// negative inside a triangle.
struct Quotient {
    // The numerator always equals q * den + r with 0 <= r < den. The step is split the same way
    // into dq and dr, so dr is never negative even when the numerator falls.
    int64_t q = 0, r = 0, dq = 0, dr = 0, den = 1;

    Quotient() = default;
    // The denominator must be positive. Numerator 7 with step -3 over 5 starts as q = 1, r = 2
    // with dq = -1, dr = 2; the next step gives q = 0, r = 4, which is the numerator 4.
    Quotient(int64_t numerator, int64_t step, int64_t denominator) : den(denominator) {
        q = floorDiv(numerator, den);
        r = numerator - q * den;
        dq = floorDiv(step, den);
        dr = step - dq * den;
    }
    // Turns the stored floor into truncation toward zero: for -1/5 the floor is -1 with a
    // remainder of 4, and the value is 0.
    int value() const { return int(q < 0 && r > 0 ? q + 1 : q); }
    void next() {
        q += dq;
        r += dr;
        // Both remainders are below den, so their sum is below 2 * den and a single carry is
        // enough.
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
};

// A triangle set up for walking rows: vertices snapped to whole pixels and doubled (half
// pixel units), edge functions at pixel centres, the top-left rule as a bias.
struct Edges {
    // Doubling makes pixel centres whole numbers: the centre of column x is 2x + 1, so no edge
    // test needs fractions.
    std::array<int64_t, 2> p[3];
    // Made positive by setUp(). At any point the three edge values add up to it, which is why each
    // value divided by the area is the weight of one vertex.
    int64_t area = 0;
    // row holds the edge values at the centre of column x0 in the current row; stepX and stepY are
    // their changes per pixel. A bias of -1 turns the test "at least zero" into "above zero" for
    // edges that do not own the centres lying on them.
    int64_t stepX[3], stepY[3], row[3], bias[3];
    // The bounding box cut to the limit; x1 and y1 are exclusive.
    int x0, y0, x1, y1;

    // Twice the signed area of a, b and c. With y growing downward it is positive when they run
    // clockwise on screen.
    static int64_t cross(const std::array<int64_t, 2>& a, const std::array<int64_t, 2>& b, int64_t cx,
                         int64_t cy) {
        return (b[0] - a[0]) * (cy - a[1]) - (b[1] - a[1]) * (cx - a[0]);
    }
    // Decides which edges own the pixel centres lying exactly on them, so that two triangles
    // sharing an edge neither skip such a pixel nor blend it twice. Running clockwise, a top edge
    // goes right and a left edge goes up; in the other winding both directions are reversed.
    static bool topLeft(const std::array<int64_t, 2>& a, const std::array<int64_t, 2>& b, bool clockwise) {
        if (clockwise) return (a[1] == b[1] && a[0] < b[0]) || b[1] < a[1];
        return (a[1] == b[1] && b[0] < a[0]) || a[1] < b[1];
    }

    // False when nothing of it is inside `limit`.
    bool setUp(const Vertex& a, const Vertex& b, const Vertex& c, int lx0, int ly0, int lx1, int ly1,
               bool snapDown) {
        const Vertex* v[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i)
            p[i] = {int64_t(snap(v[i]->position.x, snapDown)) * 2,
                    int64_t(snap(v[i]->position.y, snapDown)) * 2};
        area = cross(p[0], p[1], p[2][0], p[2][1]);
        // Tested after snapping, so thin triangles whose corners collapse onto a line of whole
        // pixels are dropped too.
        if (area == 0) return false;
        x0 = int(std::min({p[0][0], p[1][0], p[2][0]}) / 2);
        y0 = int(std::min({p[0][1], p[1][1], p[2][1]}) / 2);
        x1 = int(std::max({p[0][0], p[1][0], p[2][0]}) / 2);
        y1 = int(std::max({p[0][1], p[1][1], p[2][1]}) / 2);
        x0 = std::max(x0, lx0), y0 = std::max(y0, ly0), x1 = std::min(x1, lx1), y1 = std::min(y1, ly1);
        if (x0 >= x1 || y0 >= y1) return false;
        const bool clockwise = area > 0;
        // Flips the edge values of counterclockwise triangles so that inside is positive for both
        // windings.
        const int64_t sign = clockwise ? 1 : -1;
        area = area * sign;
        for (int i = 0; i < 3; ++i) {
            // Edge i lies opposite vertex i, which makes row[i] the weight of vertex i when
            // colours and texels are interpolated.
            const auto& from = p[(i + 1) % 3];
            const auto& to = p[(i + 2) % 3];
            // One pixel is two of the doubled units, hence the factor 2.
            stepX[i] = (from[1] - to[1]) * 2 * sign;
            stepY[i] = (to[0] - from[0]) * 2 * sign;
            row[i] = cross(from, to, int64_t(x0) * 2 + 1, int64_t(y0) * 2 + 1) * sign;
            bias[i] = topLeft(from, to, clockwise) ? 0 : -1;
        }
        return true;
    }

    // The covered columns [from, to) of the current row.
    bool span(int& from, int& to) const {
        // Solves the three edge conditions for the column instead of testing each pixel. A rising
        // edge gives a lower bound, rounded up: with w = -5 and a step of 2 the first column is 3.
        // A falling edge gives an upper bound, rounded down, and a constant one accepts or refuses
        // the whole row.
        int64_t lo = 0, hi = int64_t(x1 - x0) - 1;
        for (int i = 0; i < 3; ++i) {
            const int64_t w = row[i] + bias[i];
            if (stepX[i] > 0) {
                lo = std::max(lo, floorDiv(-w + stepX[i] - 1, stepX[i]));
            } else if (stepX[i] < 0) {
                hi = std::min(hi, floorDiv(w, -stepX[i]));
            } else if (w < 0) {
                return false;
            }
        }
        if (lo > hi) return false;
        from = x0 + int(lo);
        to = x0 + int(hi) + 1;
        return true;
    }
    // The edge functions at column x of the current row.
    int64_t at(int i, int x) const { return row[i] + int64_t(x - x0) * stepX[i]; }
    // Must run for every row, also those where span() finds nothing, or the edge values no longer
    // belong to the row being drawn. The loops therefore call it in their headers.
    void nextRow() {
        for (int i = 0; i < 3; ++i) row[i] += stepY[i];
    }
};

bool sameColor(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Applies the current clip again, since it has to fit the new target. The stored clip was already
// cut to the old target, so after a change to a larger one it covers only what was left of it.
void SoftwareCanvas::setTarget(const Target& target) {
    target_ = target;
    setClip(clipSet_ ? std::optional<PixelRect>(
                           PixelRect{clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0})
                     : std::nullopt);
}

void SoftwareCanvas::setClip(const std::optional<PixelRect>& rect) {
    clipSet_ = rect.has_value();
    // The clip is reset to the whole target before clipped() reads it; otherwise the previous clip
    // would narrow the new one.
    clip_ = {0, 0, target_.width, target_.height};
    if (rect) clip_ = clipped({rect->x, rect->y, rect->x + rect->width, rect->y + rect->height});
}

// Intersects a rectangle with the clip and the target. A rectangle entirely outside comes back
// with zero width or height, never negative, so callers can use the differences as counts.
SoftwareCanvas::Rect SoftwareCanvas::clipped(Rect r) const {
    const int cx0 = clipSet_ ? clip_.x0 : 0, cy0 = clipSet_ ? clip_.y0 : 0;
    const int cx1 = clipSet_ ? clip_.x1 : target_.width, cy1 = clipSet_ ? clip_.y1 : target_.height;
    r = {std::max({r.x0, cx0, 0}), std::max({r.y0, cy0, 0}), std::min({r.x1, cx1, target_.width}),
         std::min({r.y1, cy1, target_.height})};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

// The lowest byte is red, or blue for a bgr target, and the highest is alpha. Red 1, green 2, blue
// 3, alpha 255 gives 0xFF030201, or 0xFF010203 for bgr.
uint32_t SoftwareCanvas::pack(Rgba8 c) const {
    const uint32_t first = target_.bgr ? c.b : c.r, third = target_.bgr ? c.r : c.b;
    return first | uint32_t(c.g) << 8 | third << 16 | uint32_t(c.a) << 24;
}

// Ignores the clip and replaces pixels without blending. The pitch counts pixels rather than
// bytes, and what lies past the width in each row is left untouched.
void SoftwareCanvas::clear(Rgba8 color) {
    const uint32_t p = pack(color);
    for (int y = 0; y < target_.height; ++y)
        std::fill_n(target_.pixels + size_t(y) * target_.pitch, target_.width, p);
}

// Replaces the pixels, alpha included, instead of blending, but unlike clear() it keeps to the
// clip.
void SoftwareCanvas::fill(const PixelRect& rect, Rgba8 color) {
    const Rect r = clipped({rect.x, rect.y, rect.x + rect.width, rect.y + rect.height});
    const uint32_t p = pack(color);
    for (int y = r.y0; y < r.y1; ++y)
        std::fill(target_.pixels + size_t(y) * target_.pitch + r.x0,
                  target_.pixels + size_t(y) * target_.pitch + r.x1, p);
}

void SoftwareCanvas::draw(const Texture* texture, std::span<const Vertex> vertices,
                          std::span<const int> indices) {
    if (!target_.pixels || indices.size() % 3 != 0 || vertices.size() < 3) return;
    if (texture && texture->image().empty()) return;
    // All indices are checked before anything is drawn, so a bad list leaves the target as it was.
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return;
    // Written as a negated range test so that NaN coordinates fail as well. Coordinates outside 0
    // to 1 drop the whole call; there is no wrapping.
    if (texture)
        for (const Vertex& v : vertices)
            if (!(v.uv.x >= 0 && v.uv.y >= 0 && v.uv.x <= 1 && v.uv.y <= 1)) return;
    // Without a texture the data pointer stays null, which is how drawUpright() tells a plain
    // colour from a texture.
    const ScaledImageCache::Pixels texels =
        texture ? cache_.texels(*texture, target_.bgr) : ScaledImageCache::Pixels{};
    auto triangle = [&](const int* t) {
        if (texture)
            textureTriangle(texels, vertices[t[0]], vertices[t[1]], vertices[t[2]]);
        else
            fillTriangle(vertices[t[0]], vertices[t[1]], vertices[t[2]]);
    };
    // A triangle waits for the next one: the two may make a rectangle.
    const int* pending = nullptr;
    // When a pair is no rectangle, the first triangle is drawn alone and the second waits for the
    // one after it. With triangles A, B, C where only B and C match, A is drawn alone and then B
    // with C, so the drawing order is kept.
    for (size_t i = 0; i < indices.size(); i += 3) {
        const int* current = &indices[i];
        if (!pending) {
            pending = current;
            continue;
        }
        // Both calls return false only before touching a pixel, so falling through to the next way
        // never draws twice. True means the pair is finished, even if nothing was visible.
        if (drawQuad(texture, vertices, pending, current) ||
            drawUpright(texels, vertices, pending, current)) {
            pending = nullptr;
            continue;
        }
        triangle(pending);
        pending = current;
    }
    if (pending) triangle(pending);
}

// Carries out the tiler's plan in its order, since later steps blend over earlier ones. A step is
// either a direct copy, which needs a texture, or a run of plan indices that goes through draw()
// with its usual checks and pairing.
void SoftwareCanvas::drawCut(TriangleTiler& tiler, const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    const glm::ivec2 texels = texture ? glm::ivec2(texture->width(), texture->height()) : glm::ivec2(0);
    const TriangleTiler::Plan plan = tiler.tile(vertices, indices, texels, {target_.width, target_.height});
    for (const TriangleTiler::Step& step : plan.steps) {
        if (step.copy)
            copy(*texture, step.copy->texels, step.copy->low, step.copy->high, step.copy->color);
        else
            draw(texture, plan.vertices, plan.indices.subspan(size_t(step.first), size_t(step.count)));
    }
}

// Two triangles sharing two corners that make an upright rectangle in one colour.
bool SoftwareCanvas::drawQuad(const Texture* texture, std::span<const Vertex> vertices, const int* first,
                              const int* second) {
    // Compares vertex indices, not positions: triangles that repeat a corner as separate vertices
    // are not recognised as a pair.
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        shared += first[j] == second[0] || first[j] == second[1] || first[j] == second[2];
    if (shared != 2) return false;
    const int k0 = second[0], k1 = second[1], k2 = second[2];
    auto pos = [&](int k) { return vertices[k].position; };
    const Vec2 p0 = pos(k0), p1 = pos(k1), p2 = pos(k2);
    // Takes the corners from the second triangle alone. This finds a rectangle cut from top left
    // to bottom right; one cut along the other diagonal fails the rightAngle test below and is
    // left to drawUpright().
    int topLeft, bottomRight;
    if (p0.x <= p1.x && p0.y <= p1.y)
        topLeft = p0.x <= p2.x && p0.y <= p2.y ? k0 : k2;
    else
        topLeft = p1.x <= p2.x && p1.y <= p2.y ? k1 : k2;
    if (p0.x >= p1.x && p0.y >= p1.y)
        bottomRight = p0.x >= p2.x && p0.y >= p2.y ? k0 : k2;
    else
        bottomRight = p1.x >= p2.x && p1.y >= p2.y ? k1 : k2;
    // The corner of a triangle that is neither end of the diagonal.
    auto other = [&](const int* t) {
        for (int j = 0; j < 2; ++j)
            if (t[j] != topLeft && t[j] != bottomRight) return t[j];
        return t[2];
    };
    const int c = other(second), c2 = other(first);
    const Vec2 a = pos(topLeft), b = pos(bottomRight);
    // True when p shares x with one end of the diagonal and y with the other. The floats are
    // compared exactly, so even a slight rotation is refused.
    auto rightAngle = [&](Vec2 p) { return (a.x == p.x && b.y == p.y) || (a.y == p.y && b.x == p.x); };
    if (!rightAngle(pos(c)) || !rightAngle(pos(c2))) return false;
    const Rgba8 color = vertices[k0].color;
    for (int k : {topLeft, bottomRight, c, c2})
        if (!sameColor(vertices[k].color, vertices[topLeft].color)) return false;
    if (!texture) {
        // A rectangle without extent counts as drawn. The test is needed here because blendRect()
        // widens every size to at least one pixel.
        if (b.x - a.x != 0 && b.y - a.y != 0) blendRect(a.x, a.y, b.x - a.x, b.y - a.y, color);
        return true;
    }
    const Vec2 uv0 = vertices[topLeft].uv, uv1 = vertices[bottomRight].uv;
    PixelRect source;
    source.x = int(uv0.x * float(texture->width()));
    source.y = int(uv0.y * float(texture->height()));
    // Negative when the texture runs backwards. For a texture 64 wide with u from 0.75 to 0.25, x
    // is 48 and the width -32; the flip below turns that into x = 16, width 32 and flipX.
    source.width = int(uv1.x * float(texture->width()) - float(source.x));
    source.height = int(uv1.y * float(texture->height()) - float(source.y));
    if (source.width == 0 || source.height == 0) return true;
    const bool flipX = source.width < 0, flipY = source.height < 0;
    if (flipX) source.width = -source.width, source.x -= source.width;
    if (flipY) source.height = -source.height, source.y -= source.height;
    copyRect(*texture, source, flipX, flipY, a.x, a.y, b.x - a.x, b.y - a.y, color);
    return true;
}

// Two triangles that make an upright rectangle in one colour, with either diagonal:
// drawn row by row as the two triangles would be. Corners on whole pixels leave no pixel
// centre on the outer edges and the top-left rule gives each centre on the diagonal to
// one of them, so the rectangle's pixels are covered once each; and texel coordinates are
// one plane over both (the same corners, the same area), sampled from one of them. With
// texels upright too, columns share their texel column and rows their texel row.
bool SoftwareCanvas::drawUpright(const ScaledImageCache::Pixels& texels, std::span<const Vertex> vertices,
                                 const int* first, const int* second) {
    // Collects the different vertex indices of both triangles. A rectangle has exactly four, two
    // of them shared.
    int corners[4], count = 0;
    for (const int* t : {first, second})
        for (int j = 0; j < 3; ++j)
            if (std::find(corners, corners + count, t[j]) == corners + count) {
                if (count == 4) return false;
                corners[count++] = t[j];
            }
    if (count != 4) return false;
    for (const int* t : {first, second})
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
    int xs[4], ys[4];
    for (int k = 0; k < 4; ++k) {
        const Vertex& v = vertices[corners[k]];
        if (!sameColor(v.color, vertices[corners[0]].color)) return false;
        // Keeps the conversion to int in range, and the negated form refuses NaN as well.
        if (!(std::abs(v.position.x) < 1e7f && std::abs(v.position.y) < 1e7f)) return false;
        xs[k] = snap(v.position.x, target_.snapDown);
        ys[k] = snap(v.position.y, target_.snapDown);
    }
    const int x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const int y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    if (x0 == x1 || y0 == y1) return true;  // no pixel centre inside
    // Each corner of the box once, and the two triangles on either side of a diagonal.
    int seen = 0;
    Vec2 uvAt[4];
    for (int k = 0; k < 4; ++k) {
        const bool right = xs[k] == x1, bottom = ys[k] == y1;
        if (!(right || xs[k] == x0) || !(bottom || ys[k] == y0)) return false;
        // Numbers the corners by side: 0 top left, 1 top right, 2 bottom left, 3 bottom right. The
        // bit set in seen then refuses two vertices on the same corner.
        const int corner = int(right) + 2 * int(bottom);
        if (seen & (1 << corner)) return false;
        seen |= 1 << corner;
        uvAt[corner] = vertices[corners[k]].uv;
    }
    auto cornerOf = [&](int index) {
        const int k = int(std::find(corners, corners + 4, index) - corners);
        return int(xs[k] == x1) + 2 * int(ys[k] == y1);
    };
    // Exactly two corners are shared here. Opposite corners combine to 3, as 0 ^ 3 and 1 ^ 2 do,
    // while neighbours give 1 or 2.
    int diagonal = 0;
    for (int j = 0; j < 3; ++j)
        if (std::find(second, second + 3, first[j]) != second + 3) diagonal ^= cornerOf(first[j]);
    if (diagonal != 3) return false;  // the shared edge is a side, not a diagonal: they overlap
    const Rgba8 color = vertices[corners[0]].color;
    const Rect r = clipped({x0, y0, x1, y1});
    // Uses the same blend as the uniform rows of fillTriangle(), so the result does not depend on
    // which path a pair takes.
    if (!texels.data) {
        const uint32_t flat = pack(color);
        for (int y = r.y0; y < r.y1; ++y)
            pixel_blend::shiftedFlat(target_.pixels + size_t(y) * target_.pitch + r.x0, flat, r.x1 - r.x0);
        return true;
    }
    const bool upright =
        uvAt[0].x == uvAt[2].x && uvAt[1].x == uvAt[3].x && uvAt[0].y == uvAt[1].y && uvAt[2].y == uvAt[3].y;
    // A turned or skewed texture has no shared columns and rows, so the pair goes back to be drawn
    // as triangles.
    if (!upright) return false;
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return true;
    Edges e;
    const Vertex& a = vertices[first[0]];
    const Vertex& b = vertices[first[1]];
    const Vertex& c = vertices[first[2]];
    // Any three corners of the box span all of it, so the first row and column of the set-up
    // triangle are exactly those of r, and the loops below can start from them.
    if (!e.setUp(a, b, c, r.x0, r.y0, r.x1, r.y1, target_.snapDown)) return true;
    int s[3][2];
    texelCorners(texels, {&a, &b, &c}, s);
    // Texel coordinate along one axis as a weighted sum of the corner texels over the area. It
    // reads the current row of e, so the vertical result changes with each nextRow().
    auto along = [&](int axis, int x) {
        int64_t n = 0, step = 0;
        for (int k = 0; k < 3; ++k) {
            n += e.at(k, x) * s[k][axis];
            step += e.stepX[k] * s[k][axis];
        }
        return Quotient(n, step, e.area);
    };
    // With an upright texture the texel column does not depend on the row, so the columns are
    // worked out once for all rows.
    columns_.resize(size_t(r.x1 - r.x0));
    Quotient u = along(0, r.x0);
    for (int& column : columns_) {
        column = std::clamp(u.value(), 0, texels.width - 1);
        u.next();
    }
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const Tint tint =
        Tint::of(pack(color), color.r != 255 || color.g != 255 || color.b != 255, color.a != 255);
    // Drawn at the picture's own width the columns are its texels in a run, read in place;
    // otherwise a row's texels are gathered once and kept while the next rows sample the
    // same texel row (a picture drawn bigger than it is).
    const int n = r.x1 - r.x0;
    // Judged by the computed columns, not by comparing sizes. The comparison of the ends is cheap
    // and spares most other cases the full scan.
    const bool inPlace = columns_.back() - columns_.front() == n - 1 &&
                         std::adjacent_find(columns_.begin(), columns_.end(),
                                            [](int a, int b) { return b != a + 1; }) == columns_.end();
    gathered_.resize(size_t(n));
    // No clamped row is -1, so the first row that is not read in place is gathered.
    int gatheredRow = -1;
    for (int y = r.y0; y < r.y1; ++y, e.nextRow()) {
        const int row = std::clamp(along(1, r.x0).value(), 0, texels.height - 1);
        const uint32_t* from = texels.data + size_t(row) * texels.width;
        uint32_t* d = target_.pixels + size_t(y) * target_.pitch + r.x0;
        if (inPlace) {
            pixel_blend::exact(d, from + columns_.front(), n, tinted ? tint : Tint());
            continue;
        }
        if (row != gatheredRow) {
            for (int i = 0; i < n; ++i) gathered_[size_t(i)] = from[columns_[size_t(i)]];
            gatheredRow = row;
        }
        pixel_blend::exact(d, gathered_.data(), n, tinted ? tint : Tint());
    }
    return true;
}

// The size is truncated by itself, not taken from a snapped far edge, and is at least one pixel: x
// = 10.2 with a width of 0.4 covers pixel 10.
void SoftwareCanvas::blendRect(float x, float y, float w, float h, Rgba8 color) {
    const int ix = snap(x, target_.snapDown), iy = snap(y, target_.snapDown), iw = std::max(int(w), 1),
              ih = std::max(int(h), 1);
    const Rect r = clipped({ix, iy, ix + iw, iy + ih});
    const uint32_t src = pack(color);
    for (int row = r.y0; row < r.y1; ++row)
        pixel_blend::exactFlat(target_.pixels + size_t(row) * target_.pitch + r.x0, src, r.x1 - r.x0, Tint());
}

// Copies part of a texture into a rectangle, stretched and mirrored as needed. The branches only
// choose where the pixels come from; one loop at the end blends them. Unlike in blendRect(), a
// size that truncates to zero draws nothing.
void SoftwareCanvas::copyRect(const Texture& texture, PixelRect source, bool flipX, bool flipY, float x,
                              float y, float w, float h, Rgba8 color) {
    const int ix = snap(x, target_.snapDown), iy = snap(y, target_.snapDown), iw = int(w), ih = int(h);
    if (iw <= 0 || ih <= 0) return;
    // Keeps the source inside the texture. The destination size stays the same, so a source that
    // is cut here is stretched over the full rectangle.
    source.x = std::clamp(source.x, 0, texture.width());
    source.y = std::clamp(source.y, 0, texture.height());
    source.width = std::min(source.width, texture.width() - source.x);
    source.height = std::min(source.height, texture.height() - source.y);
    if (source.width <= 0 || source.height <= 0) return;
    const Rect r = clipped({ix, iy, ix + iw, iy + ih});
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return;

    const uint32_t tint = pack(color);
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    ScaledImageCache::Pixels pixels;
    // The origin is where pixel (0, 0) of the chosen source lies on the target, and end is where
    // blending stops. Each branch has to set them to suit the pixels it supplies.
    int originX = ix, originY = iy, end = r.y1;
    const bool ownSize = source.width == iw && source.height == ih;
    if (!flipX && !flipY && ownSize) {
        pixels = cache_.texels(texture, target_.bgr);
        // Moves the origin back so that the rectangle starts at the source's first texel. With ix
        // = 100 and source.x = 16 the origin is 84, and target column 100 reads texel 16.
        originX -= source.x;
        originY -= source.y;
    } else if (!ownSize && cache_.changingSize(texture, {source, flipX, flipY, iw, ih}, target_.bgr)) {
        // Changing size frame after frame (a scale tween): the rows drawn are stretched
        // now, the same rows a kept copy would hold, flipped as it would be.
        const int first = flipY ? iy + ih - r.y1 : r.y0 - iy, count = r.y1 - r.y0;
        // Only the visible rows are made. For a vertical flip they are counted from the other end:
        // at iy = 0 and a height of 100, visible rows 10 to 30 need stretched rows 70 to 90, which
        // are put in reverse order below.
        stretchedRows_.resize(size_t(iw) * count);
        const ScaledImageCache::Pixels all = cache_.texels(texture, target_.bgr);
        ScaledImageCache::stretchRows(all.data, all.width, source, iw, ih, first, first + count,
                                      stretchedRows_.data(), size_t(iw));
        if (flipX)
            for (int i = 0; i < count; ++i)
                std::reverse(stretchedRows_.begin() + long(i) * iw,
                             stretchedRows_.begin() + long(i + 1) * iw);
        if (flipY)
            for (int i = 0; i < count / 2; ++i)
                std::swap_ranges(stretchedRows_.begin() + long(i) * iw,
                                 stretchedRows_.begin() + long(i + 1) * iw,
                                 stretchedRows_.begin() + long(count - 1 - i) * iw);
        // The buffer begins with the first visible row, so the vertical origin moves to r.y0. Its
        // rows keep the full width, so originX stays at ix.
        pixels = {stretchedRows_.data(), iw, count};
        originY = r.y0;
    } else if (!tinted && !flipX && !flipY && r.x0 == ix && r.x1 == ix + iw) {
        // Drawn whole across and untinted, an opaque picture's copy is made in steps; the
        // rows not made yet are stretched straight onto the target, which is what every
        // blend below does with opaque pixels.
        const ScaledImageCache::Steps steps =
            cache_.stretchedInSteps(texture, {source, false, false, iw, ih}, target_.bgr);
        pixels = steps.copy;
        // Rows up to end are blended from the copy and the others are stretched now. At iy = 50
        // with 30 rows made and rows 50 to 150 visible, 50 to 80 are blended and 80 to 150
        // stretched. stretchRows() writes whole rows of iw pixels, which is why this branch needs
        // the full width visible.
        end = std::min(r.y1, iy + steps.rows);
        const int from = std::max(r.y0, end);
        if (from < r.y1)
            ScaledImageCache::stretchRows(steps.texels.data, steps.texels.width, source, iw, ih, from - iy,
                                          r.y1 - iy, target_.pixels + size_t(from) * target_.pitch + ix,
                                          size_t(target_.pitch));
    } else {
        pixels = cache_.stretched(texture, {source, flipX, flipY, iw, ih}, target_.bgr);
    }
    const Tint exact = Tint::of(tint, color.r != 255 || color.g != 255 || color.b != 255, color.a != 255);
    // Pictures went through a surface of the other byte order when flipped, and the
    // blend of a change of order rounds its own way.
    const bool reordered = (flipX || flipY) != target_.bgr;
    for (int row = r.y0; row < end; ++row) {
        uint32_t* d = target_.pixels + size_t(row) * target_.pitch;
        // Shifted by the origin so that s can be indexed by target column, just like d.
        const uint32_t* s = pixels.data + size_t(row - originY) * pixels.width - originX;
        // A tint takes precedence over the byte order: only untinted copies choose between
        // toward() and shifted().
        if (tinted)
            pixel_blend::exact(d + r.x0, s + r.x0, r.x1 - r.x0, exact);
        else if (reordered)
            pixel_blend::toward(d + r.x0, s + r.x0, r.x1 - r.x0);
        else
            pixel_blend::shifted(d + r.x0, s + r.x0, r.x1 - r.x0);
    }
}

// The size as copyRect() takes it from the same corners, and the whole texture as a
// quad's corner texture coordinates of 0 and 1 give it.
void SoftwareCanvas::prepareCopy(const Texture& texture, Vec2 low, Vec2 high) {
    // Asks the cache ahead of time for the same copy that copyRect() will want, so the size has to
    // be truncated in the same way. Nothing is drawn. At the texture's own size copyRect() reads
    // the texels directly, so no copy is needed.
    const int iw = int(high.x - low.x), ih = int(high.y - low.y);
    if (texture.image().empty() || iw <= 0 || ih <= 0) return;
    if (iw == texture.width() && ih == texture.height()) return;
    cache_.stretchedInSteps(texture, {{0, 0, texture.width(), texture.height()}, false, false, iw, ih},
                            target_.bgr);
}

// Fills one triangle row by row, blending a flat colour when all corners agree and interpolating
// each channel otherwise.
void SoftwareCanvas::fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Edges e;
    const Rect limit = clipped({0, 0, target_.width, target_.height});
    if (!e.setUp(a, b, c, limit.x0, limit.y0, limit.x1, limit.y1, target_.snapDown)) return;
    const Rgba8 colors[3] = {a.color, b.color, c.color};
    const bool uniform = sameColor(a.color, b.color) && sameColor(b.color, c.color);
    const uint32_t flat = pack(a.color);
    // Channels are taken from the packed colours, so the interpolated bytes are already in the
    // target's order and can be put together without another pack().
    uint32_t corner[3][4];
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 4; ++i) corner[v][i] = channel(pack(colors[v]), i);
    for (int y = e.y0; y < e.y1; ++y, e.nextRow()) {
        int from, to;
        if (!e.span(from, to)) continue;
        uint32_t* d = target_.pixels + size_t(y) * target_.pitch;
        if (uniform) {
            pixel_blend::shiftedFlat(d + from, flat, to - from);
            continue;
        }
        // The numerators are set up afresh at the start of each span and then only stepped. With
        // corner values 200, 100 and 0 and weights of 1/2, 1/4 and 1/4 the channel is 125.
        Quotient q[4];
        for (int i = 0; i < 4; ++i) {
            int64_t n = 0, step = 0;
            for (int v = 0; v < 3; ++v) {
                n += e.at(v, from) * corner[v][i];
                step += e.stepX[v] * corner[v][i];
            }
            q[i] = Quotient(n, step, e.area);
        }
        for (int x = from; x < to; ++x) {
            uint32_t p = 0;
            for (int i = 0; i < 4; ++i) {
                p |= uint32_t(std::clamp(q[i].value(), 0, 255)) << (8 * i);
                q[i].next();
            }
            pixel_blend::shifted(d[x], p);
        }
    }
}

// Texel coordinates of a triangle's corners; the largest in each direction is the last
// texel inside, not the edge past it.
void SoftwareCanvas::texelCorners(const ScaledImageCache::Pixels& texels, std::array<const Vertex*, 3> v,
                                  int (&s)[3][2]) {
    for (int i = 0; i < 3; ++i) {
        s[i][0] = int(v[i]->uv.x * float(texels.width));
        s[i][1] = int(v[i]->uv.y * float(texels.height));
    }
    // With u from 0 to 1 on a texture 64 wide the corners are 0 and 64, and the 64 becomes 63. An
    // axis on which all corners agree is left alone, so it may still hold 64; the callers clamp
    // before reading.
    for (int axis = 0; axis < 2; ++axis) {
        const int low = std::min({s[0][axis], s[1][axis], s[2][axis]});
        const int high = std::max({s[0][axis], s[1][axis], s[2][axis]});
        if (high > low)
            for (auto& corner : s)
                if (corner[axis] == high) --corner[axis];
    }
}

// Draws one triangle with texels, tinted by its corner colours. One row set-up serves the texel
// coordinates and, where corners differ, the four colour channels.
void SoftwareCanvas::textureTriangle(const ScaledImageCache::Pixels& texels, const Vertex& a, const Vertex& b,
                                     const Vertex& c) {
    Edges e;
    const Rect limit = clipped({0, 0, target_.width, target_.height});
    if (!e.setUp(a, b, c, limit.x0, limit.y0, limit.x1, limit.y1, target_.snapDown)) return;
    const Vertex* v[3] = {&a, &b, &c};
    int s[3][2];
    texelCorners(texels, {&a, &b, &c}, s);
    const bool uniform = sameColor(a.color, b.color) && sameColor(b.color, c.color);
    // The flags cover all three corners, because a tint present at only one of them still reaches
    // pixels inside the triangle.
    bool tintColor = false, tintAlpha = false;
    for (const Vertex* corner : v) {
        tintColor |= corner->color.r != 255 || corner->color.g != 255 || corner->color.b != 255;
        tintAlpha |= corner->color.a != 255;
    }
    uint32_t corner[3][4];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) corner[k][i] = channel(pack(v[k]->color), i);
    // Exact for a uniform triangle. Otherwise the channels are replaced for each pixel below,
    // while the rest of the tint stays as set here.
    Tint tint = Tint::of(pack(a.color), tintColor, tintAlpha);
    const int maxX = texels.width - 1, maxY = texels.height - 1;
    for (int y = e.y0; y < e.y1; ++y, e.nextRow()) {
        int from, to;
        if (!e.span(from, to)) continue;
        uint32_t* d = target_.pixels + size_t(y) * target_.pitch;
        // Interpolates any corner value from the start of this span; it must be called after
        // span() has set from.
        auto along = [&](auto value) {
            int64_t n = 0, step = 0;
            for (int k = 0; k < 3; ++k) {
                n += e.at(k, from) * value(k);
                step += e.stepX[k] * value(k);
            }
            return Quotient(n, step, e.area);
        };
        Quotient u = along([&](int k) { return int64_t(s[k][0]); });
        Quotient w = along([&](int k) { return int64_t(s[k][1]); });
        Quotient shade[4];
        if (!uniform)
            for (int i = 0; i < 4; ++i) shade[i] = along([&](int k) { return int64_t(corner[k][i]); });
        // Reads a texel and steps both coordinates, so it has to be called exactly once for each
        // pixel, from left to right.
        auto texel = [&] {
            const int tx = std::clamp(u.value(), 0, maxX), ty = std::clamp(w.value(), 0, maxY);
            u.next();
            w.next();
            return texels.data[size_t(ty) * texels.width + tx];
        };
        if (uniform) {
            // One tint for the whole span: its texels gathered, then blended as a run.
            gathered_.resize(size_t(to - from));
            for (uint32_t& t : gathered_) t = texel();
            pixel_blend::exact(d + from, gathered_.data(), to - from, tint);
            continue;
        }
        // The shades step together with the texels. Clamping keeps each channel within the byte it
        // is multiplied as.
        for (int x = from; x < to; ++x) {
            const uint32_t t = texel();
            for (int i = 0; i < 4; ++i) {
                tint.c[i] = uint32_t(std::clamp(shade[i].value(), 0, 255));
                shade[i].next();
            }
            pixel_blend::exact(d[x], t, tint);
        }
    }
}

}  // namespace toy
