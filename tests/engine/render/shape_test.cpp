/*
 * Builds shapes from JSON descriptions, rasterizes them at a given number of pixels per unit and
 * checks the resulting pixels: fill, clear corners, soft edges, outline and label. The last test
 * takes the other path, where a bad description must give no shape and one logged warning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/render/shape.h"

namespace toy {
namespace {

// A refused description is recorded as a failure but does not stop the test, which goes on with a
// default shape.
Shape shapeOf(const nlohmann::json& def) {
    auto shape = Shape::fromJson(def);
    EXPECT_TRUE(shape) << def.dump();
    return shape.value_or(Shape{});
}

// Alpha counts here too, so a clear pixel never matches an opaque colour; 0.02 is about 5 steps of
// 255.
bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

// Pixels along the middle row whose alpha is strictly between empty and full.
int partialPixelsInRow(const Image& image, int y) {
    int partial = 0;
    for (int x = 0; x < image.width(); ++x) {
        const float a = image.at(x, y).a;
        partial += a > 0.02f && a < 0.98f;
    }
    return partial;
}

TEST(ShapeTest, EveryKindFillsItsMiddleAndLeavesItsCornersClear) {
    for (const char* kind :
         {"rectangle", "roundedRectangle", "ellipse", "polygon", "star", "heart", "blob"}) {
        const Shape shape =
            shapeOf({{"shape", kind}, {"size", {1.0, 0.8}}, {"fill", "#FF0000"}, {"radius", 0.3}});
        const Image image = shape.rasterize(100);
        ASSERT_EQ(image.width(), 100) << kind;
        ASSERT_EQ(image.height(), 80) << kind;
        EXPECT_TRUE(near(image.at(50, 44), Color(1, 0, 0, 1))) << kind;
        // A rectangle fills its corners. For the ellipse, pixel (1, 1) is 0.97 and 0.96 of the
        // half axes from the centre, well outside.
        if (shape.kind != ShapeKind::Rectangle) {
            EXPECT_EQ(image.at(1, 1).a, 0) << kind;
        }
    }
}

TEST(ShapeTest, CurvedEdgesAreAntialiased) {
    const Image ellipse = shapeOf({{"shape", "ellipse"}, {"size", 0.6}}).rasterize(100);
    // A circle crossing a row has a soft pixel at each side; a diagonal edge has several.
    EXPECT_GE(partialPixelsInRow(ellipse, 20), 2);
    // The circle's radius is 30 pixels. Row 8 is 21.5 above the centre, where the edge moves about
    // one pixel sideways per row and so touches about two pixels on each side.
    EXPECT_GE(partialPixelsInRow(ellipse, 8), 4);
    const Image star = shapeOf({{"shape", "star"}, {"size", 1}}).rasterize(64);
    EXPECT_GE(partialPixelsInRow(star, 24), 4);
}

TEST(ShapeTest, OutlineRingsTheFill) {
    const Shape shape = shapeOf({{"shape", "ellipse"},
                                 {"size", 1},
                                 {"fill", "#FFFFFF"},
                                 {"outline", "#0000FF"},
                                 {"outlineWidth", 0.1}});
    const Image image = shape.rasterize(100);
    EXPECT_TRUE(near(image.at(50, 50), Color::white()));
    EXPECT_TRUE(near(image.at(50, 5), Color(0, 0, 1, 1)));  // within the 10-pixel ring
    EXPECT_TRUE(near(image.at(50, 94), Color(0, 0, 1, 1)));
    // Row 15 is past the ring's 10 pixels, so the outline must not spread further into the fill.
    EXPECT_TRUE(near(image.at(50, 15), Color::white()));
}

TEST(ShapeTest, LabelIsDrawnInAColourThatReadsOnTheFill) {
    const Image dark =
        shapeOf({{"shape", "rectangle"}, {"size", {2, 1}}, {"fill", "#000080"}, {"label", "Go"}})
            .rasterize(100);
    const Image light =
        shapeOf({{"shape", "rectangle"}, {"size", {2, 1}}, {"fill", "#FFFF00"}, {"label", "Go"}})
            .rasterize(100);
    int whiteInk = 0, blackInk = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Neither fill is near the colour counted on it, so only label pixels add up, and
            // blended ones at the letters' edges drop out.
            whiteInk += near(dark.at(x, y), Color::white());
            blackInk += near(light.at(x, y), Color::black());
        }
    }
    EXPECT_GT(whiteInk, 200);
    EXPECT_GT(blackInk, 200);
}

TEST(ShapeTest, BrokenDescriptionsAreRefusedWithAWarning) {
    // Each entry has a single mistake; the last one names no shape at all.
    const nlohmann::json broken[] = {
        {{"shape", "hexagram"}},
        {{"shape", "star"}, {"fill", "#XYZ"}},
        {{"shape", "ellipse"}, {"size", {0, 1}}},
        {{"shape", "ellipse"}, {"size", "big"}},
        {{"shape", "polygon"}, {"points", "six"}},
        {{"fill", "#FFFFFF"}},
    };
    log::setQuiet(true);
    for (const auto& def : broken) {
        // A new capture for each description keeps the counts apart.
        LogCapture capture;
        EXPECT_FALSE(Shape::fromJson(def)) << def.dump();
        // Exactly one message: a silent refusal fails, and so does reporting the same mistake
        // twice.
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << def.dump();
    }
    log::setQuiet(false);
}

}  // namespace
}  // namespace toy
