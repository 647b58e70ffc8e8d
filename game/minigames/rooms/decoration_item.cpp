/*
 * Pours for as long as the item is held: an accepted touch starts the effect and tips it, and the
 * end of that touch runs the base release, puts it back and sets it upright.
 */
#include "minigames/rooms/decoration_item.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void DecorationItem::describe(toy::Describe& d) {
    ToolItem::describe(d);
    d.field("itemType", itemType);
}

void DecorationItem::onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) {
    DragItem::onTouchBegan(touchFingerId, touchPosition);
    if (!isTouch()) return;
    setWorking(true);
    transform().setEulerAngles({0, 0, TIPPED_ANGLE});
}

void DecorationItem::onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) {
    if (!isTouch()) return;
    DragItem::onTouchEnded(touchFingerId, touchPosition);
    putBack();
    transform().setEulerAngles({0, 0, 0});
}

TOY_REGISTER(DecorationItem);
