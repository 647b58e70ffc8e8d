/*
 * Works out anchored rectangles from their parents' sizes and converts between element and world
 * space. Sizes are not stored: they are computed on request by climbing the parents. The setters
 * write RectData and then have UiLayout place the element.
 */
#include "toy/ui/rect_layout.h"

#include <cmath>

#include "toy/scene/world.h"
#include "toy/ui/ui_layout.h"

namespace toy {

Vec2 RectLayout::size(const RectData& rect, Vec2 parentSize) {
    // Anchors at 0 and 1 in a parent 200 wide, with a sizeDelta of -20, give 180; with equal
    // anchors sizeDelta is the size itself.
    return rect.sizeDelta + parentSize * (rect.anchorMax - rect.anchorMin);
}

Rect RectLayout::localRect(const RectData& rect, Vec2 parentSize) {
    const Vec2 s = size(rect, parentSize);
    // The pivot is the local origin: a width of 100 with a pivot of 0.5 runs from -50 to 50.
    const Vec2 low = -rect.pivot * s;
    return {low.x, low.y, s.x, s.y};
}

Vec2 RectLayout::anchorPoint(const RectData& rect, const Rect& parentRect) {
    const Vec2 parentSize(parentRect.width, parentRect.height);
    // A parent running from -100 to 100, with anchors at 0 and 1 and a pivot of 0.25, gives -50.
    return parentRect.min() + parentSize * glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot);
}

std::optional<Rect> RectLayout::parentRect(const Transform& element) {
    const Transform* parent = element.parent();
    if (!parent || !parent->rect()) return std::nullopt;
    // Recurses through the element overloads until an ancestor has no rectangle or no parent.
    return localRect(*parent);
}

Vec2 RectLayout::size(const Transform& element) {
    if (!element.rect()) return Vec2(0);
    const auto parent = parentRect(element);
    return size(*element.rect(), parent ? Vec2(parent->width, parent->height) : Vec2(0));
}

Rect RectLayout::localRect(const Transform& element) {
    if (!element.rect()) return {};
    const auto parent = parentRect(element);
    return localRect(*element.rect(), parent ? Vec2(parent->width, parent->height) : Vec2(0));
}

std::array<Vec3, 4> RectLayout::worldCorners(const Transform& element) {
    const Rect r = localRect(element);
    const Mat4& m = element.localToWorld();
    auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    // The order runs around the rectangle from its low corner, so neighbours in the array share an
    // edge.
    return {at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)};
}

Rect RectLayout::worldBox(const Transform& element) {
    const auto c = worldCorners(element);
    Vec2 low(c[0]), high(c[0]);
    for (const Vec3& p : c) {
        low = glm::min(low, Vec2(p));
        high = glm::max(high, Vec2(p));
    }
    return Rect::fromMinMax(low, high);
}

std::optional<Vec2> RectLayout::toLocal(const Transform& element, Vec2 world) {
    const Mat4& m = element.localToWorld();
    const glm::mat2 axes{Vec2(m[0]), Vec2(m[1])};
    // An element scaled to nothing along an axis has no inverse, so callers must handle an empty
    // result.
    if (std::abs(glm::determinant(axes)) < 1e-12f) return std::nullopt;
    return glm::inverse(axes) * (world - Vec2(m[3]));
}

void RectLayout::place(Transform& element) { element.object().world().system<UiLayout>().place(element); }

void RectLayout::setAnchoredPosition(Transform& element, Vec2 position) {
    element.makeRect().anchoredPosition = position;
    place(element);
}

void RectLayout::setAnchors(Transform& element, Vec2 min, Vec2 max) {
    RectData& rect = element.makeRect();
    rect.anchorMin = min;
    rect.anchorMax = max;
    place(element);
}

void RectLayout::setPivot(Transform& element, Vec2 pivot) {
    element.makeRect().pivot = pivot;
    place(element);
}

void RectLayout::setSizeDelta(Transform& element, Vec2 size) {
    element.makeRect().sizeDelta = size;
    place(element);
}

}  // namespace toy
