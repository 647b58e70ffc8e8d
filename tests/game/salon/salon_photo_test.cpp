/*
 * Checks that each celebration keeps a photo of the styled customer in the album, and that a
 * folder that cannot be written costs one logged error and nothing else. The first test draws the
 * photo camera's framing itself in every frame and compares the last drawing with the saved file
 * byte for byte. The others use the fixture's helpers to spray, celebrate and return, which wait
 * on the salon's state instead of a fixed time. Their limits are on the world's total time, not on
 * the time waited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/touch_handler_extended.h"
#include "photos/photo_camera.h"
#include "salon_scene.h"
#include "toy/render/photo_album.h"
#include "toy/render/renderer.h"
#include "toy/scene/type_registry.h"

namespace salon_scene_test {

// Draws the photo camera's framing at the end of each frame's updates: the scene as it
// stands when the celebration's routine takes its photo later in the same frame.
class FramingEachFrame : public toy::Behaviour {
    TOY_TYPE(FramingEachFrame)

public:
    // Overwritten in each update, so when a loop stops on the frame that saved the photo, this
    // holds the same frame. The camera must be set before the first step.
    void onUpdate() override { last = world().system<toy::Renderer>().snapshot(world(), camera->framing()); }

    PhotoCamera* camera = nullptr;
    std::optional<toy::Image> last;
};

TOY_REGISTER(FramingEachFrame);

namespace {

namespace fs = std::filesystem;

class SalonPhotoTest : public SalonTest {
protected:
    // Takes options so that a derived fixture can choose another photos folder.
    explicit SalonPhotoTest(toy::testing::HarnessOptions options = {}) : SalonTest(std::move(options)) {}

    PhotoCamera& camera() { return *object("SalonPhoto").getComponent<PhotoCamera>(); }
    toy::PhotoAlbum album() { return toy::PhotoAlbum(world().photosFolder()); }

    // The child colours the fringe pink, goes on to the photo button and presses it; the
    // celebration screen comes up.
    void styleAndCelebrate() {
        stepRight(2);
        tap("Spray0Slot");
        h.stepFor(0.5f);
        h.drag(0, screenAt({-1.6f, 3.4f}), screenAt({1.6f, 3.4f}), 0.8f);
        stepRight(2);
        celebrate();
    }
    void celebrate() {
        tap("BtnPhoto");
        while (!object("CelebrationScreen").activeSelf() && world().time() < 30) h.step();
    }
    void returnToTheSalon() {
        tap("BtnReturn");
        while (salon().isCelebration && world().time() < 60) h.step();
    }
};

int pinkPixels(const toy::Image& image) {
    int pink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = image.pixel(x, y);
            // Counts strong red with green under 140 and blue from 121 to 209: (255, 105, 180)
            // counts, while white fails on its green.
            pink += p[0] > 220 && p[1] < 140 && p[2] > 120 && p[2] < 210;
        }
    return pink;
}

TEST_F(SalonPhotoTest, TheCelebrationKeepsAPhotoOfTheCustomerAsStyledAndNothingOverHer) {
    // These are the steps of styleAndCelebrate(), written out because that helper returns only
    // when the celebration screen is up, too late to start drawing the frames.
    stepRight(2);
    tap("Spray0Slot");
    h.stepFor(0.5f);
    h.drag(0, screenAt({-1.6f, 3.4f}), screenAt({1.6f, 3.4f}), 0.8f);
    stepRight(2);
    tap("BtnPhoto");
    h.step();
    auto* drawn = world().createObject("Drawn")->addComponent<FramingEachFrame>();
    drawn->camera = &camera();
    // The photo is taken in the frame the salon is hidden, under the fully white cover.
    while (camera().lastPhoto.empty() && world().time() < 30) h.step();
    ASSERT_FALSE(camera().lastPhoto.empty());
    // A reference is enough, since no frame is stepped after the photo to overwrite it.
    const auto& expected = drawn->last;
    ASSERT_TRUE(expected);

    EXPECT_EQ(album().photos(), std::vector<fs::path>{camera().lastPhoto});
    EXPECT_EQ(std::distance(fs::directory_iterator(album().folder()), {}), 1) << "no temporary file left";
    const auto photo = toy::PhotoAlbum::load(camera().lastPhoto);
    ASSERT_TRUE(photo);
    EXPECT_TRUE(camera().lastPhoto.filename().string().starts_with("salon "));
    EXPECT_EQ(photo->width(), 800);
    EXPECT_EQ(photo->bytes(), expected->bytes()) << "the scene's pixels, as drawn";
    EXPECT_GT(pinkPixels(*photo), 200) << "the sprayed fringe";
    // The face in the middle, not the white cover or the celebration screen.
    const uint8_t* face = photo->pixel(400, 430);
    // High red with blue under 190 is a warm skin tone; a white cover would fail the second check.
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 190);
}

TEST_F(SalonPhotoTest, EveryCelebrationKeepsItsOwnPhoto) {
    styleAndCelebrate();
    returnToTheSalon();
    h.stepFor(1);
    celebrate();
    const auto photos = album().photos();
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos.front(), camera().lastPhoto) << "newest first";
    for (const fs::path& file : photos) EXPECT_TRUE(toy::PhotoAlbum::load(file)) << file;
}

// Gives a photos folder that cannot be created, because its parent is an ordinary file. The
// process id in the name keeps test processes running side by side apart.
toy::testing::HarnessOptions unwritablePhotos() {
    static const fs::path blocker =
        fs::temp_directory_path() / ("toy-salon-blocker-" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the file exists before the
    // harness starts.
    std::ofstream(blocker) << "a file where the pictures folder should be";
    toy::testing::HarnessOptions options;
    options.photosFolder = blocker / "Toy Computer";
    return options;
}

class UnwritablePhotosTest : public SalonPhotoTest {
protected:
    UnwritablePhotosTest() : SalonPhotoTest(unwritablePhotos()) {}
    // The folder's parent is the blocking file itself, and the world is still alive here because
    // base members are destroyed after this body.
    ~UnwritablePhotosTest() override { fs::remove(world().photosFolder().parent_path()); }
};

TEST_F(UnwritablePhotosTest, APhotoThatCannotBeKeptIsOneLineAndTheCelebrationGoesOn) {
    styleAndCelebrate();
    EXPECT_EQ(h.log().count("Cannot keep the photo", toy::LogLevel::Error), 1);
    // This count includes the error above, so 1 means that nothing else was logged.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 1);
    EXPECT_TRUE(camera().lastPhoto.empty());
    h.stepFor(0.5f);
    EXPECT_TRUE(salon().isCelebration);
    EXPECT_EQ(customerAnimation(), "celebrate");
    EXPECT_TRUE(TouchHandlerExtended::instance.get()->active);
    returnToTheSalon();
    EXPECT_TRUE(object("Steps").activeSelf());
}

}  // namespace
}  // namespace salon_scene_test
