#include "toy/render/changed_tiles.h"

#include <gtest/gtest.h>

namespace toy {
namespace {

TEST(ChangedTilesTest, SendsOnlyTheTilesThatChangedJoinedAlongEachBand) {
    constexpr int w = 150, h = 70, pitch = 160;  // tiles of 64 x 32: 3 x 3, the last ones cut short
    std::vector<uint32_t> frame(size_t(pitch) * h, 7);
    ChangedTiles tiles;
    EXPECT_EQ(tiles.update(frame.data(), w, h, pitch), (std::vector<PixelRect>{{0, 0, w, h}}))
        << "first frame";
    EXPECT_TRUE(tiles.update(frame.data(), w, h, pitch).empty()) << "nothing changed";

    frame[size_t(40) * pitch + 63] = 1;   // band 1, tile 0
    frame[size_t(33) * pitch + 64] = 1;   // band 1, tile 1: joined with tile 0
    frame[size_t(69) * pitch + 149] = 1;  // the last, short tile
    frame[size_t(0) * pitch + 155] = 1;   // past the width: not part of the frame
    EXPECT_EQ(tiles.update(frame.data(), w, h, pitch),
              (std::vector<PixelRect>{{0, 32, 128, 32}, {128, 64, 22, 6}}));
    EXPECT_TRUE(tiles.update(frame.data(), w, h, pitch).empty()) << "kept as the last frame";

    tiles.reset();
    EXPECT_EQ(tiles.update(frame.data(), w, h, pitch).size(), 1u) << "whole after a reset";
    EXPECT_EQ(tiles.update(frame.data(), w - 10, h, pitch), (std::vector<PixelRect>{{0, 0, w - 10, h}}))
        << "whole at a new size";
}

TEST(ChangedTilesTest, ReadsOnlyTheTilesSaidToBeDrawn) {
    constexpr int w = 128, h = 64;  // 2 x 2 tiles
    std::vector<uint32_t> frame(size_t(w) * h, 7);
    ChangedTiles tiles;
    const std::vector<uint8_t> all(4, 1), secondOnly = {0, 1, 0, 0};
    EXPECT_EQ(tiles.update(frame.data(), w, h, w, secondOnly).size(), 1u) << "the first frame is whole";
    frame[5] = 1;       // tile 0
    frame[w + 70] = 1;  // tile 1
    EXPECT_EQ(tiles.update(frame.data(), w, h, w, secondOnly), (std::vector<PixelRect>{{64, 0, 64, 32}}));
    frame[5] = 7;  // tile 0 back as it was when it was last read
    EXPECT_TRUE(tiles.update(frame.data(), w, h, w, all).empty());
}

}  // namespace
}  // namespace toy
