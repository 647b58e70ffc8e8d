/*
 * Tests a sheet of 4 x 2 units in two forms: as one image and as tiles in the scene. Calling
 * draw() returns the whole image while the object is still inactive, which lets single pixels be
 * checked. Activating the object builds child objects with their own sprite renderers, which take
 * over the sheet's layer and order. Layers are applied in list order, so a later one can paint
 * into a hole cut by an earlier one.
 */
#include <gtest/gtest.h>

#include "minigames/decorate/surface_sheet.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace decorate_test {
namespace {

std::shared_ptr<toy::Sprite> square(float side, toy::Color fill) {
    toy::Shape shape;
    shape.size = {side, side};
    shape.fill = fill;
    return toy::Sprite::fromShape(shape);
}

// A 4 x 2 sheet at 10 pixels a unit: a red square painted at (-1, 0), a hole cut at (1, 0), and a
// blue dot painted again in the middle of the hole.
class SheetTest : public ::testing::Test {
protected:
    SheetTest() {
        // Inactive until set up: the sheet is built when it is first active.
        toy::SceneObject* o = h.world().createObject("Sheet");
        o->setActive(false);
        renderer = o->addComponent<toy::SpriteRenderer>();
        renderer->setSortingLayerName("Back");
        renderer->setSortingOrder(20);
        sheet = o->addComponent<SurfaceSheet>();
        sheet->size = {4, 2};
        sheet->pixelsPerUnit = 10;
        // Divides neither 4 nor 2 evenly, so the last column and the last row come out smaller
        // than the rest.
        sheet->tileSize = 1.5f;
        sheet->color = toy::Color{0, 1, 0, 1};
        const toy::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
        // Each entry gives a shape, its centre and whether it cuts. The dot has to come after the
        // cut, or the hole would remove it.
        sheet->layers = {{square(1, red), {-1, 0}, false},
                         {square(1, red), {1, 0}, true},
                         {square(0.2f, blue), {1, 0}, false}};
    }

    toy::testing::Harness h;
    toy::SpriteRenderer* renderer;
    SurfaceSheet* sheet;
};

TEST_F(SheetTest, LayersPaintAndCutInTheirOrder) {
    const toy::Image image = sheet->draw();
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 20);
    struct Probe {
        int x, y;
        toy::Color want;
    };
    // The image's centre is pixel (20, 10), so the layer at x = 1 is centred on pixel 30. Its hole
    // spans 25 to 35 across and 5 to 15 down, and the dot only about 29 to 31; (27, 13) is thus in
    // the hole but beside the dot.
    const Probe probes[] = {{2, 2, {0, 1, 0, 1}},     // the sheet
                            {10, 10, {1, 0, 0, 1}},   // the painted square at (-1, 0)
                            {27, 13, {0, 1, 0, 0}},   // the hole at (1, 0)
                            {30, 10, {0, 0, 1, 1}}};  // the dot painted into it
    for (const Probe& p : probes) {
        const toy::Color got = image.at(p.x, p.y);
        EXPECT_NEAR(got.a, p.want.a, 0.02f) << p.x << "," << p.y;
        // Where nothing is left to see, the colour does not matter and only the alpha is compared.
        if (p.want.a > 0) {
            EXPECT_NEAR(got.r, p.want.r, 0.02f) << p.x << "," << p.y;
            EXPECT_NEAR(got.g, p.want.g, 0.02f) << p.x << "," << p.y;
            EXPECT_NEAR(got.b, p.want.b, 0.02f) << p.x << "," << p.y;
        }
    }
}

TEST_F(SheetTest, TheSheetIsDrawnInTilesThatCoverItInItsRenderersOrder) {
    sheet->object().setActive(true);
    const auto& tiles = sheet->transform().children();
    ASSERT_EQ(tiles.size(), 6u) << "3 columns (15, 15, 10 pixels) by 2 rows (15, 5)";
    float covered = 0;
    for (toy::Transform* t : tiles) {
        auto* tile = t->object().getComponent<toy::SpriteRenderer>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->sortingLayerName(), "Back");
        EXPECT_EQ(tile->sortingOrder(), 20);
        const toy::Vec2 size = tile->sprite()->size();
        covered += size.x * size.y;
        const toy::Vec3 at = t->position();
        // A tile's position is its centre, so adding half its size gives its outer edge, which may
        // not pass the sheet's half width of 2 or half height of 1. The small surplus allows for
        // rounding.
        EXPECT_LE(std::abs(at.x) + size.x / 2, 2.0001f);
        EXPECT_LE(std::abs(at.y) + size.y / 2, 1.0001f);
    }
    // In pixels this is 40 x 20 = 800, or 8 square units at 100 pixels each. A missing tile would
    // lower the sum.
    EXPECT_NEAR(covered, 8, 1e-3f);
}

TEST_F(SheetTest, ALayerWithoutAShapeIsSkippedWithAWarning) {
    sheet->layers.push_back({nullptr, {0, 0}, true});
    const toy::Image image = sheet->draw();
    EXPECT_TRUE(h.log().contains("a layer needs a shape sprite"));
    // The shapeless layer was a cut at (0, 0), which is this pixel. No other layer reaches it, so
    // full alpha means the cut was left out.
    EXPECT_NEAR(image.at(20, 10).a, 1, 0.02f);
}

}  // namespace
}  // namespace decorate_test
