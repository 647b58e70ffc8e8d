/*
 * Creation finds the scroll view, hooks up the touch callbacks, records the items' scales and then
 * centres and zooms once. From there both touch callbacks look up the nearest item afresh and hand
 * it to the zoom, and the ending touch hands it to the centring too. Centring moves the content as
 * a whole, while zooming scales the items one by one. Running tweens are kept in handles so that a
 * newer request can replace them.
 */
#include "camera/scroll_zoom.h"

#include <limits>

#include "input/touch_handler.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"
#include "toy/ui/rect_layout.h"

void ScrollZoom::describe(toy::Describe& d) {
    d.field("scrollType", scrollType)
        .field("animTime", animTime)
        .field("zoomSize", zoomSize)
        .field("zoomTime", zoomTime)
        .method("defaultPosition", &ScrollZoom::defaultPosition)
        .method("forceToCenterOnItem", &ScrollZoom::forceToCenterOnItem);
}

void ScrollZoom::onCreate() {
    scrollRect = getComponent<toy::ScrollView>();
    if (!scrollRect || !scrollRect->content()) {
        toy::log::warning("ScrollZoom on '", object().path(),
                          "': no scroll view with a content; nothing to zoom");
        // Leaves `content` and `maskTransform` null, which the search, the centring and the zoom
        // test before doing anything.
        return;
    }
    maskTransform = &transform();
    content = scrollRect->content();
    contentOldPosition = content->position();

    touchHandler = getComponent<TouchHandler>();
    if (touchHandler) {
        // The callbacks hold a Ref and test it, so a touch that arrives after this component is
        // gone does nothing.
        toy::Ref<ScrollZoom> self = this;
        touchHandler->onTouchEnded([self](int finger, toy::Vec2 at) {
            if (self) self->touchEnded(finger, at);
        });
        touchHandler->onTouchMoved([self](int finger, toy::Vec2 at) {
            if (self) self->touchMoved(finger, at);
        });
    } else {
        toy::log::warning("ScrollZoom on '", object().path(),
                          "': no TouchHandler on the object; it only centres once");
    }

    // Must come before defaultPosition(): the zoom covers just the items with a recorded scale, so
    // with an empty list it would scale none.
    panelSizes.clear();
    for (toy::Transform* item : content->children()) panelSizes.push_back(item->localScale());
    defaultPosition();
}

void ScrollZoom::defaultPosition() {
    toy::Transform* nearest = getCloseItem();
    CenterOnItem(nearest);
    zoomOnItem(nearest, zoomSize);
}

toy::Vec3 ScrollZoom::windowCentre() const {
    // Through the window's transform, so a scaled canvas or an off-centre pivot still finds the middle.
    const toy::Vec2 middle = toy::RectLayout::localRect(*maskTransform).center();
    return maskTransform->transformPoint({middle, 0});
}

toy::Transform* ScrollZoom::getCloseItem() {
    if (!content || !maskTransform) return nullptr;
    const toy::Vec3 centre = windowCentre();
    toy::Transform* nearest = nullptr;
    // Starting at infinity lets the first item win at whatever finite distance it has.
    float best = std::numeric_limits<float>::infinity();
    for (toy::Transform* item : content->children()) {
        const float distance = glm::distance(item->position(), centre);
        if (distance < best) {
            best = distance;
            nearest = item;
        }
    }
    return nearest;
}

void ScrollZoom::CenterOnItem(toy::Transform* target) {
    if (!target || !content || !maskTransform) return;
    // Shifting the content by the item's distance from the middle brings the item there: with the
    // middle at x 200, an item at 300 gives -100, so content at 50 goes to -50. `ANY` passes both
    // axis tests below.
    const toy::Vec3 offset = windowCentre() - target->position();
    toy::Vec3 position = content->position();
    if (scrollType != ScrollType::Y) position.x += offset.x;
    if (scrollType != ScrollType::X) position.y += offset.y;

    // An earlier glide still running would pull the content towards its own goal, even after an
    // immediate setPosition().
    centring_.kill();
    if (animTime != 0)
        centring_ = world().system<toy::TweenManager>().move(*content, position, animTime);
    else
        content->setPosition(position);
}

void ScrollZoom::zoomOnItem(toy::Transform* target, float scale) {
    if (!content) return;
    for (toy::TweenHandle& zoom : zooms_) zoom.kill();
    zooms_.clear();
    toy::TweenManager& tweens = world().system<toy::TweenManager>();
    const std::vector<toy::Transform*>& items = content->children();
    // Items added after creation have no recorded scale and are left as they are.
    for (size_t i = 0; i < items.size() && i < panelSizes.size(); ++i) {
        // Scales from the recorded size, not the current one, so repeated calls during a drag
        // don't compound: 1.2 with a zoom of 1.5 is 1.8 every time. A null or foreign target sends
        // the recorded items back to their own scale. Sizes pair with items by index, so the child
        // order must stay as it was at creation.
        const toy::Vec3 size = items[i] == target ? panelSizes[i] * scale : panelSizes[i];
        zooms_.push_back(tweens.scale(*items[i], size, zoomTime));
    }
}

void ScrollZoom::forceToCenterOnItem(toy::Ref<toy::SceneObject> target) {
    if (!target) {
        toy::log::warning("ScrollZoom on '", object().path(), "': no item to centre on");
        return;
    }
    CenterOnItem(&target->transform());
    zoomOnItem(&target->transform(), zoomSize);
}

// Zooms without centring, since moving the content here would work against the finger that is
// dragging it.
void ScrollZoom::touchMoved(int, toy::Vec2) { zoomOnItem(getCloseItem(), zoomSize); }

void ScrollZoom::touchEnded(int, toy::Vec2) {
    // A quick drag would glide on past the item the content snaps to.
    if (scrollRect) scrollRect->stopMovement();
    // Looked up once, before the content moves, so the centring and the zoom act on the same item.
    toy::Transform* nearest = getCloseItem();
    CenterOnItem(nearest);
    zoomOnItem(nearest, zoomSize);
}

TOY_REGISTER(ScrollZoom);
