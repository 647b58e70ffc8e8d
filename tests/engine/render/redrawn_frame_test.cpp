// A software frame is drawn again only where it differs from the last one: after each
// change the frame kept from before must hold exactly the pixels a fresh surface draws
// from nothing, and a frame like the last one draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "toy/render/sdl_backend.h"

namespace toy {
namespace {

constexpr glm::ivec2 kScreen{200, 120};  // tiles of 64 x 32, the last ones cut short

// A picture with soft and see-through texels, no two alike nearby; `seed` changes them all.
std::shared_ptr<Texture> picture(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = uint8_t(x * 255 / (width - 1) + seed * 40);
            p[1] = uint8_t(y * 255 / (height - 1));
            p[2] = uint8_t((x * 7 + y * 13 + seed * 90) & 255);
            p[3] = uint8_t((x + y) % 5 == 0 ? 0 : (x * 3 + y) % 4 == 0 ? 128 : 255);
        }
    return Texture::create(std::move(image));
}

std::vector<Vertex> corners(std::array<Vec2, 4> at, Rgba8 color) {
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vertex> v;
    for (int i = 0; i < 4; ++i) v.push_back({at[size_t(i)], color, uv[i]});
    return v;
}
std::vector<Vertex> upright(Vec2 low, Vec2 high, Rgba8 color) {
    return corners({low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}, color);
}
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// What a frame shows: a wall, a stretched backdrop (under a camera's clip), a turned
// picture that moves, a see-through triangle that comes and goes, a tinted picture.
struct Scene {
    std::shared_ptr<Texture> backdrop = picture(50, 30, 0), sprite = picture(24, 24, 1);
    Color wall{0.2f, 0.6f, 0.9f, 1};
    float spriteX = 60;
    bool triangle = false;
    std::optional<PixelRect> camera;

    Image draw(SdlBackend& backend) const {
        backend.beginFrame();
        backend.clear({0, 0, kScreen.x, kScreen.y / 2}, wall);
        backend.setClip(camera);
        backend.drawTriangles(backdrop.get(), upright({0, 50}, {200, 120}, {255, 255, 255, 255}), kQuad);
        const float c = std::cos(0.4f) * 20, s = std::sin(0.4f) * 20;
        const Vec2 at{spriteX, 55};
        backend.drawTriangles(sprite.get(),
                              corners({at + Vec2(-c + s, -s - c), at + Vec2(c + s, s - c),
                                       at + Vec2(c - s, s + c), at + Vec2(-c - s, -s + c)},
                                      {255, 255, 255, 255}),
                              kQuad);
        if (triangle) {
            const std::vector<Vertex> t = {{{120, 10}, {255, 0, 0, 140}, {}},
                                           {{190, 70}, {0, 255, 0, 200}, {}},
                                           {{100, 100}, {0, 0, 255, 90}, {}}};
            backend.drawTriangles(nullptr, t, std::vector<int>{0, 1, 2});
        }
        backend.setClip(std::nullopt);
        backend.drawTriangles(sprite.get(), upright({150, 90}, {174, 114}, {255, 200, 120, 180}), kQuad);
        auto pixels = backend.readPixels();
        backend.endFrame();
        return pixels.value_or(Image(1, 1));
    }
};

TEST(RedrawnFrameTest, EachFrameDrawnOverTheLastIsTheFrameDrawnWhole) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Scene&) {}},
        {"the picture moved less than a pixel", [](Scene& s) { s.spriteX += 0.3f; }},
        {"the picture moved", [](Scene& s) { s.spriteX += 37; }},
        {"a triangle came", [](Scene& s) { s.triangle = true; }},
        {"the triangle went", [](Scene& s) { s.triangle = false; }},
        {"a camera's clip",
         [](Scene& s) {
             s.camera = PixelRect{20, 40, 120, 60};
         }},
        {"the wall's colour", [](Scene& s) { s.wall = Color(0.9f, 0.3f, 0.2f, 1); }},
        {"the picture let go and another made in its place",
         [](Scene& s) {
             s.sprite.reset();
             s.sprite = picture(24, 24, 2);
         }},
        {"the picture painted over", [](Scene& s) { s.sprite->edit().set(12, 12, Color(1, 1, 0, 1)); }},
        {"the picture moved off the screen's edge", [](Scene& s) { s.spriteX = 195; }},
        {"the camera's clip lifted", [](Scene& s) { s.camera.reset(); }},
    };
    auto kept = SdlBackend::openSurface(kScreen.x, kScreen.y);
    ASSERT_TRUE(kept);
    Scene scene;
    scene.draw(*kept);
    ASSERT_EQ(kept->redrawn().size(), 1u) << "the first frame is drawn whole";
    for (const Change& change : changes) {
        change.apply(scene);
        const Image over = scene.draw(*kept);
        auto fresh = SdlBackend::openSurface(kScreen.x, kScreen.y);
        EXPECT_EQ(over.bytes(), scene.draw(*fresh).bytes()) << change.what;
    }
}

TEST(RedrawnFrameTest, DrawsAgainOnlyTheTilesAroundWhatChanged) {
    auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
    ASSERT_TRUE(backend);
    Scene scene;
    scene.draw(*backend);
    scene.draw(*backend);
    EXPECT_TRUE(backend->redrawn().empty()) << "a frame like the last one";

    scene.spriteX += 5;  // the turned picture spans about x 30..95, y 25..85 before and after
    scene.draw(*backend);
    int area = 0;
    for (const PixelRect& r : backend->redrawn()) {
        area += r.width * r.height;
        EXPECT_TRUE(r.x >= 0 && r.x + r.width <= 128 && r.y >= 0 && r.y + r.height <= 96)
            << "a rectangle at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    EXPECT_GT(area, 0);

    scene.wall = Color::white();  // the wall's clear spans the top half
    scene.draw(*backend);
    ASSERT_FALSE(backend->redrawn().empty());
    EXPECT_EQ(backend->redrawn()[0], (PixelRect{0, 0, kScreen.x, 64}));
}

}  // namespace
}  // namespace toy
