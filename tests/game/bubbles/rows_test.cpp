/*
 * Checks how the container of bubble rows fills itself, moves and replaces emptied rows.
 * SpawnFilas shifts the whole container by `suma` for each row it makes and puts the new row at
 * the spawn point, so the container's offset divided by the step is the number of rows made so
 * far. The tests advance frame by frame, because the row counts differ from one update to the
 * next.
 */
#include <gtest/gtest.h>

#include "game/bubbles/bubbles_scene.h"
#include "toy/scene/world.h"

namespace bubbles_test {
namespace {

float rowStep(BubblesScene& s) { return s.field().suma.y; }

// Heights in child order, which is the order of making: the oldest row comes first.
std::vector<float> rowHeights(BubblesScene& s) {
    std::vector<float> out;
    for (toy::Transform* row : s.field().transform().children()) out.push_back(row->position().y);
    return out;
}

TEST(Rows, TheFieldFillsToThreeRowsThenFourAndPushesOldRowsDownAsNewOnesCome) {
    BubblesScene s;
    const float top = s.world().findObject("SpawnPoint")->transform().position().y;
    const float step = rowStep(s);
    s.h.step();
    EXPECT_EQ(s.field().transform().childCount(), 3) << "after the first frame";
    EXPECT_NEAR(s.field().transform().position().y, 3 * step, 1e-4f) << "moved once per row";
    s.h.stepFor(0.2f);
    ASSERT_EQ(s.field().transform().childCount(), 4) << "after Init";
    const std::vector<float> heights = rowHeights(s);
    // With four rows, row 0 has been moved three steps and row 3 none.
    for (size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], top + float(3 - i) * step, 1e-4f)
            << "row " << i << ": the newest at the spawn point";

    // Two rows lose all their bubbles: they go, and one new row tops the field up to three.
    for (int r : {0, 1})
        for (toy::Transform* bubble : s.field().transform().child(r)->children())
            s.world().destroy(&bubble->object());
    s.h.step(2);
    EXPECT_EQ(s.field().transform().childCount(), 2) << "emptied rows removed themselves";
    s.h.step();
    ASSERT_EQ(s.field().transform().childCount(), 3) << "a new row at the next update";
    // Five rows have been made by now, the two that went included, and the container does not move
    // back when rows go.
    EXPECT_NEAR(s.field().transform().position().y, 5 * step, 1e-4f);
    const std::vector<float> after = rowHeights(s);
    // The former row 2 is now first. It was one step from the spawn point, and the new row moved
    // it to two.
    EXPECT_NEAR(after[0], top + 2 * step, 1e-4f) << "the old rows moved down a step";
    EXPECT_NEAR(after[2], top, 1e-4f);
    s.h.step();
    // Four earlier rows of seven used b1 to b28.
    EXPECT_EQ(s.field().transform().child(2)->child(0)->object().name(), "b29")
        << "new bubbles keep counting";
}

TEST(Rows, AContainerWithoutARowTemplateStaysPutUntilItGetsOne) {
    toy::testing::Harness h;
    toy::SceneObject* container = h.world().createObject("Field");
    auto* rows = container->addComponent<SpawnFilas>();
    rows->suma = {0, 0.5f, 0};
    h.step(5);
    EXPECT_EQ(container->transform().childCount(), 0);
    EXPECT_EQ(container->transform().position(), toy::Vec3(0)) << "no step without a row to make";
    // Five updates passed without a template, yet the warning is logged once and not per frame.
    EXPECT_EQ(h.log().count("SpawnFilas", toy::LogLevel::Warning), 1);

    toy::SceneObject* templateRow = h.world().createObject("Row");
    templateRow->setActive(false);
    rows->Fila = templateRow;
    rows->PosicionSpawn = h.world().createObject("SpawnPoint");
    h.step();
    // A single step brings the full minimum, so missing rows are made together in one update.
    EXPECT_EQ(container->transform().childCount(), SpawnFilas::MIN_FILAS)
        << "rows come once it has what it needs";
    EXPECT_NEAR(container->transform().position().y, 0.5f * SpawnFilas::MIN_FILAS, 1e-5f);
}

}  // namespace
}  // namespace bubbles_test
