/*
 * Keeps an element's local position and its anchoredPosition in agreement, whichever of the two
 * was changed. placed_ remembers both as they were last left, and update compares against that
 * record; place skips the comparison and lets anchoredPosition decide.
 */
#include "toy/ui/ui_layout.h"

#include "toy/scene/transform.h"
#include "toy/scene/world.h"
#include "toy/ui/rect_layout.h"

namespace toy {
namespace {

// Forgetting destroyed elements is a sweep over all of them: do it now and then.
constexpr uint64_t kSweepEveryFrames = 120;

}  // namespace

void UiLayout::update(Transform& element, const Rect& parentRect) {
    RectData* rect = element.rect();
    if (!rect) return;
    const Vec2 anchor = RectLayout::anchorPoint(*rect, parentRect);
    const Vec3 local = element.localPosition();
    const auto it = placed_.find(element.instanceId());
    const bool moved = it != placed_.end() && local != it->second.local;
    // The position changed but anchoredPosition did not, so the transform was moved directly and
    // the anchored value follows: with the anchor at (100, 50), a move to (130, 50) gives (30, 0).
    // If both changed, or there is no record yet, anchoredPosition wins.
    if (moved && rect->anchoredPosition == it->second.anchored) {
        rect->anchoredPosition = Vec2(local) - anchor;
    } else {
        // Layout works in x and y; z is kept.
        const Vec3 placed(anchor + rect->anchoredPosition, local.z);
        if (placed != local) element.setLocalPosition(placed);
    }
    placed_[element.instanceId()] = {element.handle(), rect->anchoredPosition, element.localPosition()};
}

void UiLayout::place(Transform& element) {
    RectData* rect = element.rect();
    if (!rect) return;
    if (const auto parent = RectLayout::parentRect(element)) {
        const Vec3 local = element.localPosition();
        const Vec3 placed(RectLayout::anchorPoint(*rect, *parent) + rect->anchoredPosition, local.z);
        if (placed != local) element.setLocalPosition(placed);
    }
    placed_[element.instanceId()] = {element.handle(), element.rect()->anchoredPosition,
                                     element.localPosition()};
}

void UiLayout::endOfFrame(World& world) {
    if (world.frameCount() % kSweepEveryFrames != 0) return;
    std::erase_if(placed_, [](const auto& entry) { return Object::resolve(entry.second.handle) == nullptr; });
}

}  // namespace toy
