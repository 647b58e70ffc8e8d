/*
 * Rasterizes shapes defined in JSON that contain a picture character, and inspects the resulting
 * pixels and the log. The drawing tests share one process-wide font path, which one of them
 * changes and the fixture puts back afterwards. Definitions that must be refused are tested apart
 * from the fixture, since parsing them needs no font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/render/picture_font.h"
#include "toy/render/shape.h"

namespace toy {
namespace {

// Draws at 100 pixels a unit, so a size of 1.6 by 0.8 gives 160 x 80. A definition that fails to
// parse gives an empty image, so the caller's size checks fail instead of a null shape being used.
Image drawn(const nlohmann::json& def) {
    auto shape = Shape::fromJson(def);
    EXPECT_TRUE(shape) << def.dump();
    return shape ? shape->rasterize(100) : Image{};
}

// Pixels that are mostly opaque and clearly coloured (not grey).
int colouredPixels(const Image& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.at(x, y);
            // The spread between the strongest and weakest channel is 0 for any grey, white and
            // black included.
            const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            count += c.a > 0.8f && spread > 0.15f;
        }
    return count;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(PictureFont::kDefaultPath)) GTEST_SKIP() << "no picture font here";
    }
    // Runs after a skipped or failed test too, so a changed path does not reach the next one.
    void TearDown() override { PictureFont::setFontPath(PictureFont::kDefaultPath); }
};

TEST_F(PictureTest, ACharacterIsDrawnInColourFittedToItsBox) {
    const Image dog = drawn({{"picture", "🐶"}, {"size", {1.6, 0.8}}});
    ASSERT_EQ(dog.width(), 160);
    ASSERT_EQ(dog.height(), 80);
    // The largest square in the 160 x 80 box is 80 x 80; at least a quarter of it, 1600 pixels,
    // must be coloured.
    EXPECT_GT(colouredPixels(dog), 80 * 80 / 4);
    // Fitted keeping its shape: the sides of the wide box stay clear.
    EXPECT_LT(dog.at(5, 40).a, 0.05f);
    EXPECT_LT(dog.at(154, 40).a, 0.05f);
    // Rendered once: the same character comes back as the very same glyph.
    EXPECT_EQ(&PictureFont::glyph("🐶"), &PictureFont::glyph("🐶"));
}

TEST_F(PictureTest, APictureOnAShapeLeavesTheShapeAroundItAndALabelBelow) {
    const Image button = drawn(
        {{"shape", "rectangle"}, {"size", {1, 1}}, {"fill", "#FFFFFF"}, {"picture", "🍔"}, {"label", "Go"}});
    // The white fill has no spread between its channels, so it adds nothing to this count.
    EXPECT_GT(colouredPixels(button), 500);
    EXPECT_NEAR(button.at(2, 2).r, 1.0f, 0.01f);  // the shape's own fill at the corner
    int ink = 0;                                  // the label, dark on white, in the bottom band
    for (int y = 76; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ink += button.at(x, y).r < 0.3f;
    EXPECT_GT(ink, 20);
}

TEST_F(PictureTest, WithoutTheFontOrTheCharacterAPictureShowsItsFallbackAndLogsOnce) {
    struct Case {
        const char* name;
        std::string fontPath;
        const char* character;
        const char* logged;
    };
    const Case cases[] = {
        {"missing font", "/nonexistent/pictures.ttf", "🐶", "no picture font at"},
        {"missing character", PictureFont::kDefaultPath, "\xEE\x80\x80", "no picture for"},
    };
    for (const Case& c : cases) {
        // The dog may already have been drawn with the default font by an earlier test in this
        // process, so a new path must also stop the use of glyphs kept from the old one.
        PictureFont::setFontPath(c.fontPath);
        LogCapture capture;
        const nlohmann::json def = {{"picture", c.character},
                                    {"size", {1, 1}},
                                    {"fallback", {{"shape", "ellipse"}, {"fill", "#00FF00"}}}};
        for (int i = 0; i < 3; ++i) {
            const Image image = drawn(def);
            ASSERT_EQ(image.width(), 100) << c.name;
            EXPECT_NEAR(image.at(50, 50).g, 1.0f, 0.02f) << c.name;
            EXPECT_NEAR(image.at(50, 50).r, 0.0f, 0.02f) << c.name;
            // The ellipse has a radius of 50 pixels and this corner is about 67 from the centre,
            // so a clear pixel here shows that the fallback kept its shape.
            EXPECT_LT(image.at(2, 2).a, 0.05f) << c.name;
        }
        // A lone picture with no fallback of its own still shows something.
        EXPECT_GT(drawn({{"picture", c.character}, {"size", {1, 1}}}).at(50, 50).a, 0.9f) << c.name;
        // Four pictures were drawn in this case, three with a fallback and one without, yet the
        // cause is logged once and nothing else is.
        EXPECT_EQ(capture.count(c.logged, LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << c.name;
    }
}

TEST(PictureContentTest, BadPictureFieldsAreRejectedWithOneLine) {
    // In turn: a picture that is not text, an empty one, a negative scale, and a fallback that is
    // itself a picture.
    for (const nlohmann::json& def : {nlohmann::json{{"picture", 7}}, nlohmann::json{{"picture", ""}},
                                      nlohmann::json{{"picture", "🐶"}, {"pictureScale", -1}},
                                      nlohmann::json{{"picture", "🐶"}, {"fallback", {{"picture", "🐱"}}}}}) {
        LogCapture capture;
        EXPECT_FALSE(Shape::fromJson(def)) << def.dump();
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << def.dump();
    }
}

}  // namespace
}  // namespace toy
