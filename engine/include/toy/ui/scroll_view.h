// Scroll view: a window (its viewport) onto a larger content element that drags move, on
// the axes allowed, always within its bounds, and that glides on after a quick drag. The
// content position is the content's anchored position. A RectMask on the viewport cuts the
// content at the window's edges.
#pragma once

#include <optional>

#include "toy/scene/ref.h"
#include "toy/ui/pointer_event.h"
#include "toy/ui/ui_behaviour.h"

namespace toy {

class ScrollView : public UiBehaviour {
    TOY_TYPE(ScrollView)

public:
    Transform* content() const;
    void setContent(Transform* content);
    // Its own rectangle unless one is set.
    Transform& viewport() const;
    void setViewport(Transform* viewport);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    // After a drag the content keeps the drag's speed, slowed to decelerationRate of it
    // each second, until it stops or meets an edge.
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }

    // The content's anchored position; setting it keeps it within the bounds: no gap at an
    // edge of the window, and content smaller than the window stays at its pivot's side.
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = Vec2(0); }
    bool isDragging() const { return dragging_; }

    // The event system's side: a pointer pressed inside the view moved beyond the drag threshold.
    void beginDrag(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void endDrag(const PointerEvent& e);

    void onLateUpdate() override;
    void onDisable() override;
    void describe(Describe& d) override;

private:
    // The pointer's screen position in the space of the content's parent.
    std::optional<Vec2> pointerInParent(Vec2 screen) const;
    // The change to a content position that keeps it within the bounds, on the allowed axes.
    Vec2 correction(Vec2 position) const;
    void moveContent(Vec2 position);

    Ref<Transform> content_;
    Ref<Transform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    bool dragging_ = false;
    bool warnedNoContent_ = false;
    int dragPointer_ = 0;
    Vec2 dragStartPointer_{0};
    Vec2 dragStartContent_{0};
    Vec2 velocity_{0};
    Vec2 previousPosition_{0};
};

}  // namespace toy
