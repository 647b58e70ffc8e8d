#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "toy/render/image.h"

namespace toy {
namespace {

// Files and bytes that are not pictures give none (one warning), never an empty image.
TEST(ImageFileTest, WhatIsNotAPictureReadsAsNone) {
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Image::decode(text, "text"));
    EXPECT_FALSE(Image::decode({}, "nothing"));
    EXPECT_FALSE(Image::load((std::filesystem::temp_directory_path() / "toy_no_such_picture.png").string()));
}

// A written picture reads back the same, from its file and from its bytes, straight alpha kept.
TEST(ImageFileTest, APngReadsBackFromItsFileAndItsBytes) {
    Image image(3, 2, Color::clear());
    image.set(0, 0, Color(1, 0, 0, 1));
    image.set(2, 1, Color(0, 0, 1, 0.5f));
    const auto path = std::filesystem::temp_directory_path() / "toy_image_file_test.png";
    ASSERT_TRUE(image.savePng(path.string()));

    const auto fromFile = Image::load(path.string());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->bytes(), image.bytes());

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = Image::decode(bytes, "picture");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->bytes(), image.bytes());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace toy
