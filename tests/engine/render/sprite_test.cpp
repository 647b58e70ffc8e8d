/*
 * Checks how sprites are made from JSON definitions, how long their pixels are kept and what a bad
 * definition gives. The fixture writes a small content folder with a picture, a shape definition
 * and a malformed file, and removes it after each test. The lifetime tests play the scenes by
 * hand: asking a sprite for a texture counts as drawing it, and onSceneChanged ends a scene, so
 * the order of those calls decides what is released. Weak pointers watch the pixels without
 * keeping them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/render/sprite.h"

namespace toy {
namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "art");
        Image logo(40, 20, Color(0, 0, 1));
        ASSERT_TRUE(logo.savePng((root / "art" / "logo.png").string()));
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(root / "art" / "badge.json")
            << R"({"shape": "ellipse", "size": 0.5, "pivot": [0.5, 0]})";
        std::ofstream(root / "art" / "broken.json") << "{ not json";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The folder's name is spelled out again in the last test, whose paths climb out with ".." and
    // come back to the real logo. Rename it in both places, or those cases stop pointing at an
    // existing picture.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "toy_sprite_test";
};

TEST_F(SpriteTest, ImagesShapesAndNamesGiveSizeAndPivot) {
    struct Case {
        nlohmann::json def;
        Vec2 size, pivot;
        int textureWidth;
    };
    // A picture's size is its pixels over pixelsPerUnit: 40 by 20 at 20 gives 2 by 1, and 0.4 by
    // 0.2 without the key means 100. Shapes go the other way: 0.5 units at 100 make the badge 50
    // texels wide, while a star of 20 units would need 2000 and gets 1024.
    const Case cases[] = {
        {{{"image", "art/logo.png"}, {"pixelsPerUnit", 20}}, {2, 1}, {0.5f, 0.5f}, 40},
        {{{"image", "art/logo.png"}}, {0.4f, 0.2f}, {0.5f, 0.5f}, 40},
        {"art/logo", {0.4f, 0.2f}, {0.5f, 0.5f}, 40},
        {"art/badge", {0.5f, 0.5f}, {0.5f, 0}, 50},
        {{{"shape", "star"}, {"size", 20}},
         {20, 20},
         {0.5f, 0.5f},
         1024},  // large shapes keep textures small
    };
    for (const auto& c : cases) {
        const auto sprite = Sprite::fromJson(c.def, root);
        ASSERT_TRUE(sprite) << c.def.dump();
        EXPECT_EQ(sprite->size(), c.size) << c.def.dump();
        EXPECT_EQ(sprite->pivot(), c.pivot) << c.def.dump();
        EXPECT_EQ(sprite->texture()->width(), c.textureWidth) << c.def.dump();
    }
}

TEST_F(SpriteTest, AShapeNotDrawnWhileASceneWasShownLetsGoOfItsPixels) {
    const auto shape = Sprite::fromJson({{"shape", "ellipse"}, {"size", 2}}, root);
    const auto image = Sprite::fromJson("art/logo", root);
    ASSERT_TRUE(shape && image);
    const std::weak_ptr<Texture> shapePixels = shape->texture(), imagePixels = image->texture();
    // A copy, not a reference: the pixels it is taken from are gone by the time of the comparison.
    const std::vector<uint8_t> drawn = shape->texture()->image().bytes();

    shape->onSceneChanged();  // drawn while the scene that ends now was shown
    image->onSceneChanged();
    EXPECT_FALSE(shapePixels.expired());
    shape->onSceneChanged();  // not drawn during the next one
    image->onSceneChanged();
    EXPECT_TRUE(shapePixels.expired());
    EXPECT_FALSE(imagePixels.expired()) << "a picture from a file cannot be made again";
    ASSERT_TRUE(shape->texture());
    EXPECT_EQ(shape->texture()->image().bytes(), drawn) << "made again as it was";
}

// A UI image's shape at its size on screen: the same pixels as drawing it there, kept for a
// scene built again while it is drawn (or prepared), let go like the texture, bounded.
TEST_F(SpriteTest, AShapeDrawnAtASizeIsKeptWhileDrawnOrPrepared) {
    const auto sprite = Sprite::fromJson({{"shape", "star"}, {"size", 1}, {"label", "Go"}}, root);
    ASSERT_TRUE(sprite);
    const Vec2 units(2, 1.5f);
    const std::shared_ptr<Texture> drawn = sprite->shapeTexture(units, 40);
    // Changes a copy, so the sprite keeps its own size of 1 while the expected pixels are drawn at
    // 2 by 1.5 units.
    Shape there = *sprite->shape();
    there.size = units;
    EXPECT_EQ(drawn->image().bytes(), there.rasterize(40).bytes());
    EXPECT_EQ(sprite->shapeTexture(units, 40), drawn) << "the scene built again finds it";
    EXPECT_NE(sprite->shapeTexture(units, 41), drawn) << "another size is drawn for it";

    const std::weak_ptr<Texture> kept = drawn;
    sprite->onSceneChanged();  // drawn in the scene that ends
    // More than a check: asking counts as drawing in the new scene, so the texture outlives the
    // next change too.
    EXPECT_EQ(sprite->shapeTexture(units, 40), drawn);
    sprite->onSceneChanged();
    sprite->prepare();  // the scene to come draws it
    sprite->onSceneChanged();
    EXPECT_FALSE(kept.expired());
    sprite->onSceneChanged();  // neither drawn nor prepared
    // Once the sprite lets go, the count falls to the one reference held here, which stays to give
    // the expected pixels below.
    EXPECT_EQ(drawn.use_count(), 1) << "only this test holds it now";

    const std::shared_ptr<Texture> small = sprite->shapeTexture(units, 10);
    // Sizes 11, 12 and so on, kSizesKept of them, push out the one made at 10. As small is still
    // held, a new texture cannot reuse its address, so unequal pointers prove it was made again.
    for (size_t i = 1; i <= Sprite::kSizesKept; ++i) sprite->shapeTexture(units, 10.0f + float(i));
    EXPECT_NE(sprite->shapeTexture(units, 10), small) << "only the last few sizes stay";
    EXPECT_EQ(sprite->shapeTexture(units, 40)->image().bytes(), drawn->image().bytes())
        << "drawn again as it was";
}

TEST_F(SpriteTest, MissingOrBrokenSpritesAreOneWarningAndNull) {
    // The entries fail for different reasons: a name with no file, a file that is not JSON, an
    // unknown shape, a size with neither picture nor shape, and a number where a name or object
    // belongs.
    const nlohmann::json broken[] = {
        "art/nothing",
        "art/broken",
        {{"image", "art/nothing.png"}},
        {{"shape", "squiggle"}},
        {{"size", 1}},
        42,
        // Names that would leave the content folder, even toward a real image.
        "../toy_sprite_test/art/logo.png",
        {{"image", (root / "art/logo.png").string()}},
        {{"image", "art/../../toy_sprite_test/art/logo.png"}},
    };
    log::setQuiet(true);
    for (const auto& def : broken) {
        // A new capture for each definition keeps the counts apart, so a second warning from one
        // case cannot hide behind another.
        LogCapture capture;
        EXPECT_FALSE(Sprite::fromJson(def, root)) << def.dump();
        EXPECT_EQ(capture.countAtLeast(LogLevel::Warning), 1) << def.dump();
    }
    log::setQuiet(false);
}

}  // namespace
}  // namespace toy
