// DockMenu: the decorating tool dock, a main row of tool buttons and secondary rows (colours,
// the sticker strip) shown one at a time in their frame. A check mark sits on the chosen button
// of each row, placed a moment after the press so that quick presses leave it on the last one.
#pragma once

#include <vector>

#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class DecorateController;

class DockMenu : public toy::Behaviour {
    TOY_TYPE(DockMenu)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;

    // Bound to the dock's buttons.
    void OpenSecondaryMenu(int itemId);
    void CloseSecondaryMenu();
    void SelectMainItem(toy::Ref<toy::SceneObject> item);
    void SelectSecItem(toy::Ref<toy::SceneObject> item);
    // Called by name, a moment after a press.
    void changeMainCheckPos();
    void changeSecCheckPos();

    toy::Ref<toy::SceneObject> mainMenu;
    toy::Ref<toy::SceneObject> secondaryMenu;
    std::vector<toy::Ref<toy::SceneObject>> itemsMenus;
    toy::Ref<DecorateController> decorateController;
    toy::Ref<toy::Transform> checkMarkMain;
    std::vector<toy::Ref<toy::Transform>> checkMarksSecs;
    int currentItem = 0;

private:
    toy::Transform* currentCheckMark() const;
};
