// Finished strokes baked into the surfaces' pictures: they look as the lines did, the frame
// draws as much however much is painted, the eraser whitens baked paint, a stroke paints
// every surface it crosses and nothing outside a surface's outline, the scene's own
// pictures stay clean for the next visit, and the pictures follow a screen that changes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "paint_fixture.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"

namespace decorate_test {
namespace {

class BakeTest : public PaintTest {
protected:
    BakeTest() { controller().liveStrokes = 0; }

    toy::SpriteRenderer& surface(const std::string& name) {
        return *h.world().findObject(name)->getComponent<toy::SpriteRenderer>();
    }
    // The colour of `name`'s picture under a world point.
    toy::Color colourAt(const std::string& name, toy::Vec2 world) {
        toy::SpriteRenderer& r = surface(name);
        const toy::Image& picture = r.sprite()->texture()->image();
        const toy::Vec2 local = world - toy::Vec2(r.transform().position());
        const toy::Vec2 size = r.sprite()->size();
        const int x = int((local.x / size.x + 0.5f) * float(picture.width()));
        const int y = int((0.5f - local.y / size.y) * float(picture.height()));
        return picture.at(std::clamp(x, 0, picture.width() - 1), std::clamp(y, 0, picture.height() - 1));
    }
};

// Pixels more than `step` apart in some channel, and those of them with no pixel of the
// other picture as near within one pixel around (more than an edge moved by a pixel).
std::pair<int, int> difference(const toy::Image& a, const toy::Image& b, int step) {
    auto near = [&](const uint8_t* p, const uint8_t* q) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(p[c] - q[c]) > step) return false;
        return true;
    };
    int apart = 0, far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (near(a.pixel(x, y), b.pixel(x, y))) continue;
            ++apart;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = std::clamp(x + dx, 0, a.width() - 1),
                              ny = std::clamp(y + dy, 0, a.height() - 1);
                    matched = near(a.pixel(x, y), b.pixel(nx, ny)) || near(b.pixel(x, y), a.pixel(nx, ny));
                }
            far += !matched;
        }
    return {apart, far};
}

TEST_F(BakeTest, BakedStrokesLookAsTheLinesDid) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    toy::Renderer& renderer = h.world().system<toy::Renderer>();
    renderer.setBackend(toy::SdlBackend::openSurface(1280, 720));
    // A first stroke, baked, gives the surfaces their pictures at the size they are drawn.
    stroke(0, {{-3.2f, -1.2f}, {-2.8f, -1.2f}});
    controller().liveStrokes = 1000;
    // Every tool, overlapping, the spray's see-through strokes among them, on both surfaces.
    for (int i = 0; i < 12; ++i) {
        controller().SetDrawType(i % 4);
        controller().SelectColor(i % 2);
        const float x = i < 8 ? -3.4f + 0.1f * i : 2.5f + 0.2f * i - 1.6f;
        stroke(0, {{x, -0.9f}, {x + 0.4f, 0}, {x - 0.2f, 0.6f}, {x + 0.3f, 0.9f}});
    }
    const auto lines = renderer.capture(h.world());
    ASSERT_EQ(strokes().size(), 12u);

    controller().liveStrokes = 0;
    stroke(0, {{-3, 0}, {-3, 0}});  // its lift bakes them all
    h.step();
    const auto baked = renderer.capture(h.world());
    EXPECT_TRUE(strokes().empty());
    EXPECT_TRUE(controller().Lines.empty());
    EXPECT_EQ(controller().surfaces.size(), 2u);

    ASSERT_TRUE(lines && baked);
    if (const char* keep = std::getenv("TOY_KEEP_PICTURES")) {
        lines->savePng(std::string(keep) + "/lines.png");
        baked->savePng(std::string(keep) + "/baked.png");
    }
    const auto [apart, far] = difference(*lines, *baked, 2);
    EXPECT_EQ(far, 0) << "no pixel further off than an edge moved by one pixel";
    EXPECT_LT(apart, 1280 * 720 / 200) << "and few of those";
}

TEST_F(BakeTest, TheFrameDrawsAsMuchHoweverMuchIsPainted) {
    h.step();
    const toy::Renderer& renderer = h.world().system<toy::Renderer>();
    h.step();
    const int drawn = renderer.frameStats().drawn;
    const int triangles = h.world().system<toy::Renderer>().backend().frameStats().triangles;
    for (int i = 0; i < 40; ++i) {
        controller().SetDrawType(i % 4 == 2 ? 1 : i % 4);
        const float x = i % 2 ? -3 : 3;
        stroke(0, {{x, -1}, {x + 0.3f, -0.2f}, {x - 0.3f, 0.4f}, {x + 0.2f, 1}, {x, 1.2f}});
    }
    h.step();
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(renderer.frameStats().drawn, drawn);
    EXPECT_EQ(h.world().system<toy::Renderer>().backend().frameStats().triangles, triangles);
}

TEST_F(BakeTest, AStrokePaintsEverySurfaceItCrossesInsideItsOutlineAndTheEraserWhitensIt) {
    const toy::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    controller().SetDrawType(1);
    controller().SelectColor(0);
    // From the nail over to the case, and out past the nail's rounded corner.
    stroke(0, {{-3, -0.5f}, {-3, 0}, {0, 0.5f}, {3, 1}});
    stroke(0, {{-3, 0.5f}, {-3, 1}, {-3.98f, 1.48f}, {-4.5f, 2}});
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(colourAt("Nail", {-3, 0}), red);
    EXPECT_EQ(colourAt("Case", {3, 1}), red);
    EXPECT_EQ(colourAt("Case", {3, -0.5f}), white) << "where nothing was painted";
    EXPECT_EQ(colourAt("Nail", {-3.99f, 1.49f}).a, 0) << "the corner outside the nail stays see-through";
    EXPECT_EQ(colourAt("Nail", {-3.49f, 1.24f}), red) << "inside it, paint";

    controller().SetDrawType(3);
    stroke(0, {{-3, -0.3f}, {-3, 0}, {-2.9f, 0.1f}});
    EXPECT_EQ(colourAt("Nail", {-3, 0}), white) << "the eraser over baked paint";
    EXPECT_EQ(colourAt("Case", {3, 1}), red) << "and only where it went";

    // The scene's own pictures were not painted on: a new visit starts clean.
    ASSERT_TRUE(h.loadScene("Paint"));
    h.step();
    EXPECT_EQ(colourAt("Nail", {-3, 0}), white);
    EXPECT_EQ(colourAt("Case", {3, 1}), white);
}

TEST_F(BakeTest, ThePicturesFollowAScreenThatTurnsOrGrowsWithTheirPaint) {
    const toy::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    controller().SetDrawType(1);
    controller().SelectColor(0);
    stroke(0, {{-3.5f, -0.5f}, {-3, 0}, {-2.5f, 0.5f}});
    const toy::Texture& picture = *surface("Nail").sprite()->texture();
    EXPECT_EQ(picture.width(), 144) << "two units at 72 pixels a unit";
    const uint64_t version = picture.version();
    stroke(0, {{-3.5f, -0.4f}, {-3.4f, -0.3f}, {-3.3f, -0.2f}});
    EXPECT_EQ(picture.version(), version + 1) << "at the same size, a bake only paints";

    h.world().screen().width = 1920;
    h.world().screen().height = 1080;
    h.step();
    controller().SelectColor(1);
    stroke(0, {{-3.5f, 0.5f}, {-3, 1}, {-2.5f, 1.2f}});
    EXPECT_EQ(picture.width(), 216) << "two units at 108 pixels a unit";
    EXPECT_EQ(picture.height(), 324);
    EXPECT_EQ(colourAt("Nail", {-3, 0}), red) << "the paint from before, scaled";
    EXPECT_EQ(colourAt("Nail", {-3, 1}), green);
    EXPECT_EQ(colourAt("Nail", {-3, -1}), toy::Color::white());
    EXPECT_EQ(colourAt("Nail", {-3.99f, 1.49f}).a, 0) << "the outline drawn afresh";
}

}  // namespace
}  // namespace decorate_test
