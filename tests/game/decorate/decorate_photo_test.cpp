/*
 * Plays the real decorating scene through its buttons and checks the photos it saves: a photo
 * shows the paint, and a further press adds a file only if something was painted since. The
 * helpers turn names into taps and drags, each followed by frames for the game to react in, and
 * photos() lists the files in the world's photo folder.
 */
#include <gtest/gtest.h>

#include "minigames/decorate/decorate_controller.h"
#include "toy/render/camera.h"
#include "toy/render/photo_album.h"
#include "toy/render/sprite_renderer.h"
#include "toy/testing/harness.h"

namespace decorate_test {
namespace {

// The decorating table with the dock's photo button, played as a child plays it.
class DecoratePhotoTest : public ::testing::Test {
protected:
    DecoratePhotoTest() {
        EXPECT_TRUE(h.loadScene("MgDecorate"));
        h.stepFor(0.5f);
    }

    toy::Vec2 screenAt(toy::Vec2 world) const {
        return toy::Vec2(toy::Camera::main()->worldToScreenPoint({world, 0}));
    }
    void press(const std::string& button) {
        h.tap(h.screenOf(button));
        h.stepFor(0.2f);
    }
    void paintAcross(const std::string& surface) {
        const toy::Vec2 at(h.object(surface).transform().position());
        // The drag runs through the surface's centre, 1.6 units across and 2 up, and the extra
        // frame lets the lift be handled before the next button.
        h.drag(0, screenAt(at + toy::Vec2(-0.8f, -1.0f)), screenAt(at + toy::Vec2(0.8f, 1.0f)), 0.5f);
        h.step();
    }
    std::vector<std::filesystem::path> photos() { return toy::PhotoAlbum(h.world().photosFolder()).photos(); }

    toy::testing::Harness h;
};

// Pixels of the crayon's first colour in a photo.
int crayonPixels(const toy::Image& image, const toy::Color& crayon) {
    const toy::Rgba8 want = toy::Rgba8::from(crayon);
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = image.pixel(x, y);
            // Each channel may be off by up to 7 of 255, so a wanted 200 matches 193 to 207; alpha
            // is not compared.
            found +=
                std::abs(p[0] - want.r) < 8 && std::abs(p[1] - want.g) < 8 && std::abs(p[2] - want.b) < 8;
        }
    return found;
}

TEST_F(DecoratePhotoTest, ThePhotoButtonKeepsThePaintedCaseOnceForEachChange) {
    press("BtnCrayon");
    press("CrayonColors1");
    paintAcross("PhoneCase");
    press("BackTab");
    auto* flash = h.object("PhotoFlash").getComponent<toy::SpriteRenderer>();

    press("BtnPhoto");
    // press has already run 0.2 seconds, so the flash must outlast that and still be gone a second
    // later.
    EXPECT_GT(flash->color().a, 0.2f) << "the screen flashes";
    ASSERT_EQ(photos().size(), 1u);
    const auto photo = toy::PhotoAlbum::load(photos()[0]);
    ASSERT_TRUE(photo);
    EXPECT_TRUE(photos()[0].filename().string().starts_with("nails "));
    EXPECT_GT(crayonPixels(*photo, h.get<DecorateController>("DecorateController").colors.at(1)), 100)
        << "the stroke on the case";
    h.stepFor(1);
    EXPECT_NEAR(flash->color().a, 0, 1e-3f);

    press("BtnPhoto");
    EXPECT_EQ(photos().size(), 1u) << "nothing changed: no second copy";
    // No colour is pressed this time, and another surface is painted: a change on a nail counts as
    // much as one on the case.
    press("BtnCrayon");
    paintAcross("Nail3");
    press("BackTab");
    press("BtnPhoto");
    EXPECT_EQ(photos().size(), 2u);
}

}  // namespace
}  // namespace decorate_test
