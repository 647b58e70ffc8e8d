// Rect layout: the geometry of UI elements. An element's rectangle sits in its parent's by
// anchors (fractions of the parent's size: apart, they stretch the element with it), a pivot
// (the element's point at its position, fractions of its size) and an anchored position
// (the pivot's offset from the anchor point, in the parent's units).
#pragma once

#include <array>
#include <optional>

#include "toy/core/math.h"
#include "toy/render/rect.h"
#include "toy/scene/transform.h"

namespace toy {

class RectLayout {
public:
    // sizeDelta + parent size * (anchorMax - anchorMin).
    static Vec2 size(const RectData& rect, Vec2 parentSize);
    // The rectangle in the element's own space, the pivot at the origin.
    static Rect localRect(const RectData& rect, Vec2 parentSize);
    // Where the anchored position counts from, in the parent's space: the anchors'
    // rectangle taken at the pivot's fractions.
    static Vec2 anchorPoint(const RectData& rect, const Rect& parentRect);

    // The same for an element in the tree (no rect data: an empty rectangle).
    static Vec2 size(const Transform& element);
    static Rect localRect(const Transform& element);
    // The parent's rectangle in its own space; none when the parent is not a UI element,
    // and then the element is not placed: it keeps its transform.
    static std::optional<Rect> parentRect(const Transform& element);
    // Corners in world space: bottom left, bottom right, top right, top left.
    static std::array<Vec3, 4> worldCorners(const Transform& element);
    // The world box around the corners (x, y).
    static Rect worldBox(const Transform& element);
    // A world point (x, y) in the element's own space, seen along z, so that a zero z scale
    // does not matter; none when the element is flattened to a line.
    static std::optional<Vec2> toLocal(const Transform& element, Vec2 world);

    // These place the element at once, keeping the rest of its rect data; writes
    // straight into rect() take effect at the next layout pass. Changing the anchors
    // keeps the anchored position, so the element moves with its anchor.
    static void setAnchoredPosition(Transform& element, Vec2 position);
    static void setAnchors(Transform& element, Vec2 min, Vec2 max);
    static void setPivot(Transform& element, Vec2 pivot);
    static void setSizeDelta(Transform& element, Vec2 size);
    // The local position from the rect data, now (and the layout remembers it).
    static void place(Transform& element);
};

}  // namespace toy
