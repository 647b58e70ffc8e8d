#include <gtest/gtest.h>

#include <filesystem>

#include "toy/render/rect.h"
#include "toy/render/sdl_backend.h"

namespace toy {
namespace {

std::vector<Vertex> quad(Rect r, Color color) {
    const Rgba8 c = Rgba8::from(color);
    return {{{r.x, r.y}, c, {0, 0}},
            {{r.x + r.width, r.y}, c, {1, 0}},
            {{r.x + r.width, r.y + r.height}, c, {1, 1}},
            {{r.x, r.y + r.height}, c, {0, 1}}};
}
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};

TEST(SdlBackendTest, SurfaceDrawsClearsClipsAndReadsBack) {
    auto backend = SdlBackend::openSurface(64, 48);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->drawableSize(), glm::ivec2(64, 48));
    Image checker(2, 2, Color(0, 1, 0, 1));
    checker.set(1, 0, Color(0, 0, 1, 1));
    const auto texture = Texture::create(checker);

    backend->beginFrame();
    backend->clear({0, 0, 32, 48}, Color(1, 1, 1, 1));
    backend->drawTriangles(nullptr, quad({4, 4, 8, 8}, Color(1, 0, 0, 1)), kQuadIndices);
    backend->drawTriangles(nullptr, quad({4, 20, 8, 8}, Color(1, 0, 0, 0.5f)), kQuadIndices);
    backend->drawTriangles(texture.get(), quad({40, 0, 20, 20}, Color::white()), kQuadIndices);
    backend->setClip(PixelRect{0, 30, 64, 18});
    backend->drawTriangles(nullptr, quad({0, 24, 64, 24}, Color(0, 0, 0, 1)), kQuadIndices);
    backend->setClip(std::nullopt);
    const auto pixels = backend->readPixels();
    backend->endFrame();
    ASSERT_TRUE(pixels);

    auto rgb = [&](int x, int y) {
        const uint8_t* p = pixels->pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(8, 8), (std::array<int, 3>{255, 0, 0}));
    EXPECT_NEAR(rgb(8, 23)[1], 128, 2);                      // half red over white
    EXPECT_EQ(rgb(36, 8), (std::array<int, 3>{0, 0, 0}));    // outside the cleared half
    EXPECT_EQ(rgb(44, 4), (std::array<int, 3>{0, 255, 0}));  // texel (0, 0)
    EXPECT_EQ(rgb(56, 4), (std::array<int, 3>{0, 0, 255}));  // texel (1, 0)
    EXPECT_EQ(rgb(16, 26), (std::array<int, 3>{255, 255, 255})) << "above the clip";
    EXPECT_EQ(rgb(16, 40), (std::array<int, 3>{0, 0, 0})) << "inside the clip";
    EXPECT_EQ(backend->frameStats().drawCalls, 4);
    EXPECT_EQ(backend->frameStats().triangles, 8);

    const auto path = std::filesystem::temp_directory_path() / "toy_sdl_backend_test.png";
    ASSERT_TRUE(pixels->savePng(path.string()));
    const auto back = Image::load(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes(), pixels->bytes());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace toy
