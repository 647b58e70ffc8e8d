/*
 * Builds the triangles of a line in stages: points are cleaned and measured, then segments,
 * corners and end caps are added over each other. All of it is kept in members that the next build
 * clears, so vertices and indices hold until then, and fewer than two distinct points leave both
 * empty.
 */
#include "polyline_mesh.h"

#include <cmath>

namespace toy {

int PolylineMesh::vertex(Vec2 p, Rgba8 color) {
    vertices_.push_back({p, color, {0, 0}});
    return int(vertices_.size()) - 1;
}

void PolylineMesh::fan(Vec2 centre, Vec2 from, float angle, int steps, float radius, Rgba8 color) {
    const int middle = vertex(centre, color);
    int previous = vertex(centre + from * radius, color);
    for (int i = 1; i <= steps; ++i) {
        // Turns `from` by i / steps of the angle, anticlockwise when positive, making one triangle
        // per step.
        const float a = angle * i / steps, c = std::cos(a), s = std::sin(a);
        const int next =
            vertex(centre + Vec2(from.x * c - from.y * s, from.x * s + from.y * c) * radius, color);
        indices_.insert(indices_.end(), {middle, previous, next});
        previous = next;
    }
}

void PolylineMesh::build(std::span<const Vec2> points, const PolylineStyle& style, const Gradient& gradient) {
    vertices_.clear();
    indices_.clear();
    points_.clear();
    // Repeated points would make segments without a direction to normalize. Dropping them also
    // keeps the total length above zero.
    for (Vec2 p : points)
        if (points_.empty() || glm::distance(points_.back(), p) > 1e-5f) points_.push_back(p);
    const bool loop = style.loop && points_.size() >= 3;
    // The first point is repeated at the end exactly once, whether or not the caller already
    // closed the line.
    if (loop && glm::distance(points_.back(), points_.front()) <= 1e-5f) points_.pop_back();
    if (loop) points_.push_back(points_.front());
    const size_t n = points_.size();
    if (n < 2) return;

    along_.assign(n, 0);
    // Points at 0, 3 and 5 along a straight line give 0, 3, 5, so the middle one is 0.6 of the
    // way.
    for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    const float total = along_.back();
    auto halfWidth = [&](size_t i) {
        return 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * along_[i] / total);
    };
    auto colorAt = [&](size_t i) { return Rgba8::from(gradient.evaluate(along_[i] / total)); };
    auto normal = [&](size_t i) {  // left of segment i -> i + 1
        const Vec2 d = glm::normalize(points_[i + 1] - points_[i]);
        return Vec2(-d.y, d.x);
    };

    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 nl = normal(i);
        const Rgba8 ca = colorAt(i), cb = colorAt(i + 1);
        const float ha = halfWidth(i), hb = halfWidth(i + 1);
        const int a = vertex(points_[i] + nl * ha, ca), b = vertex(points_[i] - nl * ha, ca);
        const int c = vertex(points_[i + 1] - nl * hb, cb), d = vertex(points_[i + 1] + nl * hb, cb);
        indices_.insert(indices_.end(), {a, b, c, a, c, d});
    }

    // Corners: fill the wedge on the outer side of each turn.
    const size_t firstCorner = loop ? 0 : 1;
    for (size_t i = firstCorner; i + 1 < n; ++i) {
        // In a loop the first corner joins the last segment to segment 0: a square has n = 5, and
        // corner 0 takes segment 3.
        const size_t in = i == 0 ? n - 2 : i - 1;
        const Vec2 n0 = normal(in), n1 = normal(i);
        const float turn = n0.x * n1.y - n0.y * n1.x;
        // The cross product is also near zero when the line doubles back; the dot product tells
        // that case apart, and it gets a half disc.
        if (std::abs(turn) < 1e-4f && glm::dot(n0, n1) > 0) continue;
        // Turning left, the outer side is the right (-normal), and the other way round.
        const Vec2 from = turn > 0 ? -n0 : n0;
        const float angle = std::atan2(turn, glm::dot(n0, n1));
        fan(points_[i], from, angle, std::max(style.cornerVertices, 1), halfWidth(i), colorAt(i));
    }

    if (!loop && style.capVertices > 0) {
        const Vec2 n0 = normal(0), n1 = normal(n - 2);
        // Half a turn anticlockwise from the left normal passes behind the start; from the right
        // normal it passes beyond the end.
        fan(points_[0], n0, kPi, style.capVertices + 1, halfWidth(0), colorAt(0));
        fan(points_[n - 1], -n1, kPi, style.capVertices + 1, halfWidth(n - 1), colorAt(n - 1));
    }
}

}  // namespace toy
