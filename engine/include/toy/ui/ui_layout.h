// UI layout: keeps each UI element's transform and rect data in step; canvases run it over
// their trees before pointer events and before drawing. Rect data changed since the last
// pass places the element; an element whose transform was moved instead (a position tween,
// setParent keeping the world position) takes its anchored position from where it now is.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "toy/render/rect.h"
#include "toy/scene/object.h"
#include "toy/scene/system.h"

namespace toy {

class Transform;

class UiLayout : public System {
public:
    // One element under a parent whose rectangle (in the parent's space) is `parentRect`.
    void update(Transform& element, const Rect& parentRect);
    // Places an element from its rect data now and remembers it; an element the layout has
    // not seen before is placed this way.
    void place(Transform& element);
    size_t trackedCount() const { return placed_.size(); }

    void endOfFrame(World& world) override;

private:
    struct Placed {
        Handle handle;
        Vec2 anchored;
        Vec3 local;
    };
    std::unordered_map<uint64_t, Placed> placed_;
};

}  // namespace toy
