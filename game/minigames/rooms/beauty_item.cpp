/*
 * Ties the tool's effect to touches and face contacts: DragItem's handlers run first, then
 * setWorking switches the effect and putBack ends the hold.
 */
#include "minigames/rooms/beauty_item.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void BeautyItem::describe(toy::Describe& d) {
    ToolItem::describe(d);
    d.field("itemType", itemType);
}

void BeautyItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragItem::onTouchBegan(touchFingerId, touchPosition);
    if (!isTouch()) return;
    if (spriteRenderer) spriteRenderer->setSortingOrder(DRAG_ORDER);
    if (itemType == ItemType::HairDryer) setWorking(true);
}

void BeautyItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    // Tested before the base call, which ends the drag and would make the test fail.
    if (!isTouch()) return;
    DragItem::onTouchEnded(touchFingerId, touchPosition);
    putBack();
}

void BeautyItem::onTriggerEnter(toy::Collider2D& other) {
    DragItem::onTriggerEnter(other);
    if (other.compareTag(FACE_TAG)) setWorking(true);
}

void BeautyItem::onTriggerExit(toy::Collider2D& other) {
    DragItem::onTriggerExit(other);
    // The dryer is exempt, so moving it off the face doesn't silence it while held.
    if (other.compareTag(FACE_TAG) && itemType != ItemType::HairDryer) setWorking(false);
}

TOY_REGISTER(BeautyItem);
