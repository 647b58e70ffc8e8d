/*
 * Builds a small dock from bare scene objects and drives DockMenu through its methods, without
 * touches. Opening a secondary row hides the main row and shows the frame with that row alone;
 * closing brings the main row back. Selecting a button hangs the row's check mark under it at
 * once, and the mark then settles at the local offset (0.4, -0.5). The tests therefore let time
 * pass before they read positions, but not before they read parents.
 */
#include <gtest/gtest.h>

#include <array>

#include "minigames/decorate/dock_menu.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace decorate_test {
namespace {

// A dock made in code: a main row of three buttons, a frame with two rows of two buttons,
// a check mark on each row.
class DockTest : public ::testing::Test {
protected:
    DockTest() {
        toy::World& w = h.world();
        mainRow = w.createObject("MainRow");
        frame = w.createObject("Frame");
        for (int i = 0; i < 3; ++i)
            mainButtons[i] = w.createObject("Main" + std::to_string(i), &mainRow->transform());
        for (int r = 0; r < 2; ++r) {
            rows[r] = w.createObject("Row" + std::to_string(r), &frame->transform());
            for (int i = 0; i < 2; ++i)
                rowButtons[r][i] = w.createObject("Row" + std::to_string(r) + "Btn" + std::to_string(i),
                                                  &rows[r]->transform());
        }
        dock = w.createObject("Dock")->addComponent<DockMenu>();
        // The rows, frame and marks have to be set before CloseSecondaryMenu below, which switches
        // these objects on and off.
        dock->mainMenu = mainRow;
        dock->secondaryMenu = frame;
        dock->itemsMenus = {rows[0], rows[1]};
        dock->checkMarkMain = &w.createObject("CheckMain", &mainButtons[0]->transform())->transform();
        for (int r = 0; r < 2; ++r)
            dock->checkMarksSecs.push_back(
                &w.createObject("Check" + std::to_string(r), &rowButtons[r][0]->transform())->transform());
        // Buttons stand at different places so that a mark's world position tells which one it
        // sits on: x is 3.4 on the second main button and 6.4 on the third.
        mainButtons[1]->transform().setPosition({3, 1, 0});
        mainButtons[2]->transform().setPosition({6, 1, 0});
        rowButtons[1][1]->transform().setPosition({2, -2, 0});
        // Puts the dock into its resting state, with the main row shown and the frame hidden, so
        // that every test starts from there.
        dock->CloseSecondaryMenu();
        h.step();
    }

    toy::testing::Harness h;
    // Plain pointers into the harness's world, which made the objects; the fixture frees none of
    // them.
    toy::SceneObject *mainRow, *frame;
    std::array<toy::SceneObject*, 3> mainButtons;
    std::array<toy::SceneObject*, 2> rows;
    std::array<std::array<toy::SceneObject*, 2>, 2> rowButtons;
    DockMenu* dock;
};

TEST_F(DockTest, ASecondaryRowReplacesTheMainRowUntilItIsClosed) {
    struct Step {
        int open;  // -1: close
        bool main, frame, row0, row1;
    };
    // The steps run on one dock, so each starts from the state the last one left. Row 1 is opened
    // before row 0 to show that the earlier row is hidden again when another takes its place.
    const Step steps[] = {
        {1, false, true, false, true}, {-1, true, false, false, false}, {0, false, true, true, false}};
    for (const Step& s : steps) {
        if (s.open >= 0)
            dock->OpenSecondaryMenu(s.open);
        else
            dock->CloseSecondaryMenu();
        EXPECT_EQ(mainRow->activeSelf(), s.main) << s.open;
        EXPECT_EQ(frame->activeSelf(), s.frame) << s.open;
        EXPECT_EQ(rows[0]->activeSelf(), s.row0) << s.open;
        EXPECT_EQ(rows[1]->activeSelf(), s.row1) << s.open;
    }
    // There are only rows 0 and 1. The refused call must leave currentItem at 0, the row opened by
    // the last step.
    dock->OpenSecondaryMenu(5);
    EXPECT_TRUE(h.log().contains("no secondary row 5"));
    EXPECT_EQ(dock->currentItem, 0);
}

TEST_F(DockTest, QuickPressesLeaveTheCheckMarkOnTheLastButton) {
    dock->SelectMainItem(mainButtons[1]);
    h.step();
    // The second press comes one frame after the first, while the mark may still be on its way.
    // The parent is checked before any more time passes, the place only after 0.1 s.
    dock->SelectMainItem(mainButtons[2]);
    EXPECT_EQ(&dock->checkMarkMain->parent()->object(), mainButtons[2]);
    h.stepFor(0.1f);
    const toy::Vec3 local = dock->checkMarkMain->localPosition();
    EXPECT_NEAR(local.x, 0.4f, 1e-4f);
    EXPECT_NEAR(local.y, -0.5f, 1e-4f);
    // The button's x of 6 plus the local 0.4, so the mark has not kept any part of the first move.
    EXPECT_NEAR(dock->checkMarkMain->position().x, 6.4f, 1e-4f);
}

TEST_F(DockTest, ARowsButtonMovesThatRowsCheckMark) {
    // SelectSecItem is given a button but no row number, so the row is opened first.
    dock->OpenSecondaryMenu(1);
    dock->SelectSecItem(rowButtons[1][1]);
    h.stepFor(0.1f);
    toy::Transform& mark = *dock->checkMarksSecs[1];
    EXPECT_EQ(&mark.parent()->object(), rowButtons[1][1]);
    // The button stands at (2, -2), and the offset (0.4, -0.5) brings the mark to (2.4, -2.5).
    EXPECT_NEAR(mark.position().x, 2.4f, 1e-4f);
    EXPECT_NEAR(mark.position().y, -2.5f, 1e-4f);
    EXPECT_EQ(&dock->checkMarksSecs[0]->parent()->object(), rowButtons[0][0]) << "the other row's stays";
}

}  // namespace
}  // namespace decorate_test
