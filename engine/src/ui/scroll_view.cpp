/*
 * Scrolls a content element within a viewport by changing its anchored position. UiEvents drives
 * beginDrag, drag and endDrag, while onLateUpdate measures the speed during a drag and lets the
 * content glide afterwards. Both paths add the result of correction, which is the shift that
 * brings an intended position back within bounds. Pointer positions and boxes are all taken in the
 * space of the content's parent, so their differences can be added to the anchored position.
 */
#include "toy/ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"

namespace toy {
namespace {

// Gliding stops below this speed (canvas units a second).
constexpr float kStopSpeed = 1;
// Corrections smaller than this are rounding, not a bound.
constexpr float kSlack = 1e-3f;

// The box around an element's rectangle in the space of `space`.
Rect boxIn(const Transform& element, const Transform& space) {
    // Starts inside out so that the first corner replaces both values; the lowest float is -max(),
    // as min() is the smallest positive one.
    Vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Vec3& c : RectLayout::worldCorners(element)) {
        const Vec2 p = RectLayout::toLocal(space, Vec2(c)).value_or(Vec2(0));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return Rect::fromMinMax(low, high);
}

}  // namespace

Transform* ScrollView::content() const { return content_.get(); }

void ScrollView::setContent(Transform* content) {
    content_ = content;
    // The start positions of a running drag belong to the old content and would make the new one
    // jump.
    dragging_ = false;
    velocity_ = Vec2(0);
}

Transform& ScrollView::viewport() const {
    Transform* set = viewport_.get();
    return set ? *set : transform();
}

void ScrollView::setViewport(Transform* viewport) { viewport_ = viewport; }

Vec2 ScrollView::contentPosition() const {
    const Transform* c = content();
    return c && c->rect() ? c->rect()->anchoredPosition : Vec2(0);
}

void ScrollView::setContentPosition(Vec2 position) { moveContent(position + correction(position)); }

void ScrollView::moveContent(Vec2 position) {
    if (Transform* c = content()) RectLayout::setAnchoredPosition(*c, position);
}

// Returns the shift to add to position, zero on an axis that is locked or already within bounds.
Vec2 ScrollView::correction(Vec2 position) const {
    const Transform* c = content();
    if (!c || !c->parent() || !c->rect()) return Vec2(0);
    const Transform& space = *c->parent();
    Rect box = boxIn(*c, space);
    // The box is measured where the content is now, then shifted, so a position can be judged
    // without moving anything.
    const Vec2 shift = position - contentPosition();
    box.x += shift.x;
    box.y += shift.y;
    const Rect window = boxIn(viewport(), space);
    const bool allowed[2] = {horizontal_, vertical_};
    const float boxMin[2] = {box.x, box.y}, boxSize[2] = {box.width, box.height};
    const float winMin[2] = {window.x, window.y}, winSize[2] = {window.width, window.height};
    Vec2 fix(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis]) continue;
        float wanted;
        // Content at least as large as the window must keep it covered: for a window from 0 to 100
        // and a content size of 300, the low edge stays between -200 and 0. Smaller content rests
        // by its pivot: a size of 40 with a pivot of 0.5 puts the low edge at 30.
        if (boxSize[axis] >= winSize[axis])
            wanted = std::clamp(boxMin[axis], winMin[axis] + winSize[axis] - boxSize[axis], winMin[axis]);
        else
            wanted = winMin[axis] + (winSize[axis] - boxSize[axis]) * c->rect()->pivot[axis];
        if (std::abs(wanted - boxMin[axis]) > kSlack) fix[axis] = wanted - boxMin[axis];
    }
    return fix;
}

std::optional<Vec2> ScrollView::pointerInParent(Vec2 screen) const {
    const Transform* c = content();
    const Canvas* canvas = c ? Canvas::of(*c) : nullptr;
    if (!canvas || !c->parent()) return std::nullopt;
    return RectLayout::toLocal(*c->parent(), Vec2(canvas->screenToWorld(screen)));
}

void ScrollView::beginDrag(const PointerEvent& e) {
    if (!content() && !warnedNoContent_) {
        log::warning("scroll view '", name(), "' has no content to scroll");
        warnedNoContent_ = true;
    }
    // The first pointer keeps the drag; a second finger cannot take it over.
    if (dragging_ || !content()) return;
    // From where the pointer went down: what was under the finger stays under it.
    const auto pointer = pointerInParent(e.pressPosition);
    if (!pointer) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    dragStartPointer_ = *pointer;
    dragStartContent_ = contentPosition();
    previousPosition_ = dragStartContent_;
    velocity_ = Vec2(0);
}

void ScrollView::drag(const PointerEvent& e) {
    if (!dragging_ || e.pointerId != dragPointer_) return;
    const auto pointer = pointerInParent(e.position);
    if (!pointer) return;
    const Vec2 moved = *pointer - dragStartPointer_;
    // Counted from the start of the drag rather than added up step by step, so after overshooting
    // a bound the pointer must come back the same distance before the content moves again.
    Vec2 target = dragStartContent_;
    if (horizontal_) target.x += moved.x;
    if (vertical_) target.y += moved.y;
    moveContent(target + correction(target));
}

void ScrollView::endDrag(const PointerEvent& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::onLateUpdate() {
    const float dt = world().deltaTime();
    // The drag speed below divides by dt, so a frame without elapsed time is skipped.
    if (!content() || dt <= 0) return;
    Vec2 position = contentPosition();
    if (dragging_) {
        // The drag's speed, smoothed over the last few frames.
        velocity_ = glm::mix(velocity_, (position - previousPosition_) / dt, std::min(1.0f, dt * 10));
    } else {
        if (inertia_) {
            // Raising the rate to dt makes it the share of speed left after one second, whatever
            // the frame rate: a rate of 0.25 leaves half after half a second.
            velocity_ *= std::pow(decelerationRate_, dt);
            if (!horizontal_ || std::abs(velocity_.x) < kStopSpeed) velocity_.x = 0;
            if (!vertical_ || std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
            position += velocity_ * dt;
        } else {
            velocity_ = Vec2(0);
        }
        // Runs without any speed too, so content is brought back when its size or the viewport's
        // changes.
        const Vec2 fix = correction(position);
        // Reaching a bound ends the glide on that axis only.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
        position += fix;
        if (position != contentPosition()) moveContent(position);
    }
    previousPosition_ = contentPosition();
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = Vec2(0);
}

void ScrollView::describe(Describe& d) {
    d.field("content", content_)
        .field("viewport", viewport_)
        .field("horizontal", horizontal_)
        .field("vertical", vertical_)
        .field("inertia", inertia_)
        .field("decelerationRate", decelerationRate_)
        .method("StopMovement", &ScrollView::stopMovement);
}

TOY_REGISTER(ScrollView);

}  // namespace toy
