/*
 * Switches the dock between its main row and one secondary row, and moves the check marks.
 * OpenSecondaryMenu() stores the open row in currentItem, which then decides which secondary mark
 * SelectSecItem() and changeSecCheckPos() work on. A press hangs the mark on the pressed button at
 * once and sets its offset by a delayed call, which a further press cancels and starts anew.
 */
#include "minigames/decorate/dock_menu.h"

#include "input/touch_handler_extended.h"
#include "minigames/decorate/decorate_controller.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

namespace {

// The check mark's place on its button.
const toy::Vec3 kCheckOffset{0.4f, -0.5f, 0};

void show(const toy::Ref<toy::SceneObject>& row, bool visible) {
    if (row) row->setActive(visible);
}

}  // namespace

void DockMenu::describe(toy::Describe& d) {
    d.field("mainMenu", mainMenu)
        .field("secondaryMenu", secondaryMenu)
        .field("itemsMenus", itemsMenus)
        .field("decorateController", decorateController)
        .field("checkMarkMain", checkMarkMain)
        .field("checkMarksSecs", checkMarksSecs)
        .field("currentItem", currentItem)
        .method("OpenSecondaryMenu", &DockMenu::OpenSecondaryMenu)
        .method("CloseSecondaryMenu", &DockMenu::CloseSecondaryMenu)
        .method("SelectMainItem", &DockMenu::SelectMainItem)
        .method("SelectSecItem", &DockMenu::SelectSecItem)
        .method("changeMainCheckPos", &DockMenu::changeMainCheckPos)
        .method("changeSecCheckPos", &DockMenu::changeSecCheckPos);
}

void DockMenu::onCreate() { TouchHandlerExtended::Init(); }

// The index is checked before anything changes, so a wrong one leaves the visible menu as it was.
// Other secondary rows are not hidden here; CloseSecondaryMenu() does that.
void DockMenu::OpenSecondaryMenu(int itemId) {
    if (itemId < 0 || size_t(itemId) >= itemsMenus.size()) {
        toy::log::warning("DockMenu: no secondary row ", itemId, " (", itemsMenus.size(), " rows)");
        return;
    }
    show(mainMenu, false);
    show(secondaryMenu, true);
    currentItem = itemId;
    show(itemsMenus[itemId], true);
}

void DockMenu::CloseSecondaryMenu() {
    // Hides every row and not just currentItem, so the next opening shows a single one.
    for (const auto& row : itemsMenus) show(row, false);
    show(secondaryMenu, false);
    show(mainMenu, true);
}

void DockMenu::SelectMainItem(toy::Ref<toy::SceneObject> item) {
    if (checkMarkMain && item) checkMarkMain->setParent(&item->transform());
    cancelInvoke();
    // The string must match the name given in describe(). The offset is local, so it counts from
    // the button that became the parent above.
    invoke("changeMainCheckPos", 0.05f);
}

void DockMenu::SelectSecItem(toy::Ref<toy::SceneObject> item) {
    cancelInvoke();
    if (toy::Transform* mark = currentCheckMark(); mark && item) mark->setParent(&item->transform());
    invoke("changeSecCheckPos", 0.05f);
}

void DockMenu::changeMainCheckPos() {
    if (checkMarkMain) checkMarkMain->setLocalPosition(kCheckOffset);
}

void DockMenu::changeSecCheckPos() {
    if (toy::Transform* mark = currentCheckMark()) mark->setLocalPosition(kCheckOffset);
}

// Rows and marks share one index. A row without a mark is allowed: with two marks, currentItem 2
// gives null and the callers do nothing.
toy::Transform* DockMenu::currentCheckMark() const {
    if (currentItem < 0 || size_t(currentItem) >= checkMarksSecs.size()) return nullptr;
    return checkMarksSecs[currentItem].get();
}

TOY_REGISTER(DockMenu);
