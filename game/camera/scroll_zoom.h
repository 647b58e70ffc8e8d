// ScrollZoom: keeps a UI scroll view snapped to the item (a child of its content) nearest the
// window's middle and shows it enlarged by `zoomSize`. From the TouchHandler on its object: a
// moving touch enlarges the nearest item, others shrink back to their scale at creation; an
// ending touch also glides the content (over `animTime`, at once when 0) to centre that item.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/tween/tween_handle.h"
#include "toy/ui/scroll_view.h"

class TouchHandler;

class ScrollZoom : public toy::Behaviour {
    TOY_TYPE(ScrollZoom)

public:
    enum class ScrollType { X = 0, Y = 1, ANY = 2 };

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void defaultPosition();
    // The item nearest the window's middle (the first one on a tie); null without items.
    toy::Transform* getCloseItem();
    void CenterOnItem(toy::Transform* target);
    void zoomOnItem(toy::Transform* target, float scale);
    void forceToCenterOnItem(toy::Ref<toy::SceneObject> target);
    void touchEnded(int touchFingerId, toy::Vec2 touchPosition);
    void touchMoved(int touchFingerId, toy::Vec2 touchPosition);

    ScrollType scrollType = ScrollType::X;
    toy::Ref<toy::ScrollView> scrollRect;
    // The visible window: the scroll view's own rectangle.
    toy::Ref<toy::Transform> maskTransform;
    toy::Ref<toy::Transform> content;
    toy::Ref<TouchHandler> touchHandler;
    // Seconds the centring takes; 0 centres at once.
    float animTime = 0.15f;
    toy::Vec3 contentOldPosition{0, 0, 0};
    // Each item's local scale at creation, in child order.
    std::vector<toy::Vec3> panelSizes;
    float zoomSize = 1;
    float zoomTime = 0;

private:
    // The middle of the window, in the world.
    toy::Vec3 windowCentre() const;

    toy::TweenHandle centring_;
    std::vector<toy::TweenHandle> zooms_;
};

TOY_ENUM_NAMES(ScrollZoom::ScrollType, "X", "Y", "ANY");
