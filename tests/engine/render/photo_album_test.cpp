/*
 * Writes images into a folder as photos, lists them and reads them back, all on real files in the
 * fixture's folder. The tests compare the paths that adding returns with the album's own listing
 * and with what the directory holds. A failure is expected to give an empty result and one log
 * message.
 */
#include "toy/render/photo_album.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/temp_folder_test.h"

namespace toy {
namespace {

using PhotoAlbumTest = TempFolderTest;

// Pixels side by side differ, so a picture scaled, shifted or smoothed on its way to disk would
// not match its bytes.
Image checkers(int width, int height) {
    Image image(width, height, Color::white());
    for (int y = 0; y < height; ++y)
        for (int x = (y & 1); x < width; x += 2) image.set(x, y, Color(0.9f, 0.2f, 0.5f));
    return image;
}

TEST_F(PhotoAlbumTest, PhotosInARowAreKeptSideBySideWholeNewestFirst) {
    const PhotoAlbum album(folder / "Pictures" / "Toy Computer");  // made when missing
    const Image first = checkers(40, 30), second(20, 20, Color(0.1f, 0.6f, 0.9f));
    const auto a = album.add(first, "salon");
    const auto b = album.add(second, "salon");
    ASSERT_TRUE(a && b);
    // The same label twice in a row must still give two names, or the second photo would replace
    // the first.
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(a->filename().string().starts_with("salon 20"));
    EXPECT_EQ(album.photos(), (std::vector<std::filesystem::path>{*b, *a}));
    const auto readA = PhotoAlbum::load(*a), readB = PhotoAlbum::load(*b);
    ASSERT_TRUE(readA && readB);
    EXPECT_EQ(readA->bytes(), first.bytes());
    EXPECT_EQ(readB->bytes(), second.bytes());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album.folder()), {}), 2)
        << "no temporary file is left";
}

TEST_F(PhotoAlbumTest, LabelsCannotLeaveTheFolder) {
    const PhotoAlbum album(folder);
    const auto kept = album.add(Image(2, 2, Color::white()), "../../etc/x");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parent_path(), folder);
    EXPECT_TRUE(album.add(Image(2, 2, Color::white()), "")->filename().string().starts_with("photo "));
}

TEST_F(PhotoAlbumTest, AFolderThatCannotBeMadeIsOneErrorAndNoPhoto) {
    // A plain file takes the parent folder's name, so the directories below it cannot be created.
    writeFile(folder / "Pictures", "a file where the folder should be");
    const PhotoAlbum album(folder / "Pictures" / "Toy Computer");
    LogCapture log;
    EXPECT_FALSE(album.add(Image(4, 4, Color::white()), "salon"));
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1);
    EXPECT_EQ(log.count("Toy Computer", LogLevel::Error), 1);
    EXPECT_TRUE(album.photos().empty());
}

TEST_F(PhotoAlbumTest, OnlyPngFilesOfAPhotosSizeAreListedAndLoaded) {
    const PhotoAlbum album(folder);
    writeFile(folder / "notes.txt", "not a photo");
    writeFile(folder / "broken.png", "not a PNG either");
    // A header that claims 100000 x 100000 pixels is refused before anything is decoded.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0", 24);
    // The explicit length of 24 keeps the zero bytes, the first of which would otherwise end the
    // string.
    writeFile(folder / "huge.png", huge);
    std::filesystem::create_directory(folder / "folder.png");
    const auto listed = album.photos();
    // These are broken.png and huge.png: listing leaves out the text file and the directory, while
    // bad content is only found on loading.
    EXPECT_EQ(listed.size(), 2u);
    for (const auto& file : listed) {
        LogCapture log;
        EXPECT_FALSE(PhotoAlbum::load(file)) << file;
        EXPECT_EQ(log.count("skipped", LogLevel::Warning), 1) << file;
    }
    EXPECT_TRUE(PhotoAlbum(folder / "missing").photos().empty());
}

}  // namespace
}  // namespace toy
