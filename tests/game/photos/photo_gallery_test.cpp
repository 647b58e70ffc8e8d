/*
 * Runs the photo gallery against real image files and checks what it lists, draws and lets go. The
 * fixture puts the prefab into an empty world; a test then writes its photos, opens the gallery
 * and taps its way through by screen position. Pictures are told apart by the colour of their
 * middle pixel, so each photo has a single colour.
 */
#include "photos/photo_gallery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "toy/render/photo_album.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"
#include "toy/ui/ui_image.h"

namespace photos_test {
namespace {

namespace fs = std::filesystem;

// The gallery prefab over an empty scene, with photos of one colour each in the run's photo folder.
class PhotoGalleryTest : public ::testing::Test {
protected:
    PhotoGalleryTest() {
        toy::SceneObject* prefab = h.world().scenes().prefab("grownups/Gallery");
        // A constructor cannot use ASSERT, so a missing prefab leaves gallery null and each test
        // checks it before going on.
        EXPECT_NE(prefab, nullptr);
        if (prefab) gallery = h.world().instantiate(*prefab)->getComponent<PhotoGallery>();
        h.step();
    }

    fs::path keep(const toy::Color& color, const char* label) {
        return *toy::PhotoAlbum(h.world().photosFolder()).add(toy::Image(60, 40, color), label);
    }
    void open() {
        gallery->Open();
        h.stepFor(0.5f);
    }
    // The colour of the middle of the picture an image element shows.
    static std::array<int, 3> colourOf(const toy::UiImage& image) {
        // The image must already show a picture, as sprite and texture are followed without a
        // check. Channels are bytes, so pure red reads as 255, 0, 0.
        const toy::Image& shown = image.sprite()->texture()->image();
        const uint8_t* p = shown.pixel(shown.width() / 2, shown.height() / 2);
        return {p[0], p[1], p[2]};
    }
    std::vector<toy::SceneObject*> thumbnails() {
        std::vector<toy::SceneObject*> out;
        // Children that are switched off do not count as shown.
        for (toy::Transform* t : h.object("Gallery/Photos/Content").transform().children())
            if (t->object().activeSelf()) out.push_back(&t->object());
        return out;
    }

    toy::testing::Harness h;
    PhotoGallery* gallery = nullptr;
};

TEST_F(PhotoGalleryTest, ShowsThePhotosNewestFirstAndOneLargeWhenTapped) {
    ASSERT_TRUE(gallery);
    const fs::path older = keep(toy::Color(1, 0, 0), "salon");
    const fs::path newer = keep(toy::Color(0, 0, 1), "nails");
    // The two files are written moments apart, so their times are set by hand to make the order
    // certain.
    fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::seconds(5));
    // Not photos: other files, and a damaged one, which is left out.
    std::ofstream(h.world().photosFolder() / "readme.txt") << "hello";
    std::ofstream(h.world().photosFolder() / "broken.png") << "not a picture";
    // Ten seconds behind the newest, the damaged file sorts last and leaves the numbering of the
    // two real photos alone.
    fs::last_write_time(h.world().photosFolder() / "broken.png",
                        fs::last_write_time(older) - std::chrono::seconds(5));

    open();
    EXPECT_TRUE(h.object("Gallery").activeSelf());
    EXPECT_FALSE(h.object("Gallery/Photos/Empty").activeSelf());
    // The list of paths still holds the damaged file, while readme.txt never enters it; only the
    // thumbnails below drop to two.
    EXPECT_EQ(gallery->shown(),
              (std::vector<fs::path>{newer, older, h.world().photosFolder() / "broken.png"}));
    const auto shown = thumbnails();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(colourOf(h.get<toy::UiImage>("Gallery/Photos/Content/Photo0/Picture")),
              (std::array<int, 3>{0, 0, 255}));
    EXPECT_LT(h.screenOf("Gallery/Photos/Content/Photo0").x, h.screenOf("Gallery/Photos/Content/Photo1").x)
        << "the newest first, on the left";

    // Photo1 is the older, red one, so the viewer proves it follows the tap and does not just show
    // the first picture.
    h.tap(h.screenOf("Gallery/Photos/Content/Photo1"));
    h.step();
    ASSERT_TRUE(h.object("Gallery/Viewer").activeSelf());
    EXPECT_EQ(colourOf(h.get<toy::UiImage>("Gallery/Viewer/Picture")), (std::array<int, 3>{255, 0, 0}));
    h.tap(h.screenOf("Gallery/Viewer/Close"));
    h.step();
    EXPECT_FALSE(h.object("Gallery/Viewer").activeSelf());

    h.tap(h.screenOf("Gallery/BackButton"));
    h.step();
    EXPECT_FALSE(h.object("Gallery").activeSelf());
    EXPECT_TRUE(thumbnails().empty()) << "the pictures are let go";
}

TEST_F(PhotoGalleryTest, SaysSoWhenThereAreNoPhotos) {
    ASSERT_TRUE(gallery);
    open();
    EXPECT_TRUE(h.object("Gallery/Photos/Empty").activeSelf());
    EXPECT_TRUE(thumbnails().empty());
    // Having no photos is an ordinary state and must not be logged as a problem.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace photos_test
