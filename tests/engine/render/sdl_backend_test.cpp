#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "render_fixture.h"
#include "toy/render/rect.h"
#include "toy/render/sdl_backend.h"

namespace toy {
namespace {

// Corners run clockwise on screen from the top left. With kQuadIndices the two triangles share the
// diagonal from the top left to the bottom right.
std::vector<Vertex> quad(Rect r, Color color) {
    const Rgba8 c = Rgba8::from(color);
    return {{{r.x, r.y}, c, {0, 0}},
            {{r.x + r.width, r.y}, c, {1, 0}},
            {{r.x + r.width, r.y + r.height}, c, {1, 1}},
            {{r.x, r.y + r.height}, c, {0, 1}}};
}
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};

// A frame starts black only where the renderer will not paint a camera's background: the
// pixels under the covered rectangles are left as they were (white from the last frame),
// every other one is cleared, for rectangles that overlap, touch or pass the edges.
TEST(SdlBackendTest, FrameStartClearsOnlyWhatIsNotCovered) {
    constexpr int kW = 40, kH = 30;
    const std::vector<std::vector<PixelRect>> cases = {
        {},                                              // nothing covered: the whole screen
        {{0, 0, kW, kH}},                                // all covered
        {{10, 0, 20, kH}},                               // pillarbox bars
        {{0, 5, kW, 20}},                                // letterbox bars
        {{5, 5, 10, 10}, {10, 10, 20, 15}},              // overlapping
        {{0, 0, 20, 30}, {20, 0, 20, 30}},               // side by side, no gap
        {{-10, -10, 25, 25}, {30, 20, 50, 50}},          // past the screen's edges
        {{3, 3, 0, 10}, {50, 50, 5, 5}, {8, 8, -4, 4}},  // empty or off screen
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {30, 0, 10, 30}, {0, 25, kW, 5}},
    };
    auto backend = SdlBackend::openSurface(kW, kH);
    ASSERT_TRUE(backend);
    for (size_t c = 0; c < cases.size(); ++c) {
        backend->beginFrame();
        backend->clear({0, 0, kW, kH}, Color::white());
        backend->endFrame();
        backend->beginFrame(cases[c]);
        const auto pixels = backend->readPixels();
        backend->endFrame();
        ASSERT_TRUE(pixels);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool covered = false;
                for (const PixelRect& r : cases[c])
                    covered |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                ASSERT_EQ(pixels->pixel(x, y)[0], covered ? 255 : 0)
                    << "case " << c << " at " << x << "," << y;
                ASSERT_EQ(pixels->pixel(x, y)[3], 255);
            }
    }
}

TEST(SdlBackendTest, SurfaceDrawsClearsClipsAndReadsBack) {
    auto backend = SdlBackend::openSurface(64, 48);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->drawableSize(), glm::ivec2(64, 48));
    // Green everywhere except texel (1, 0), which is blue, so a mirrored or transposed texture
    // would show up in the two samples taken from the top row.
    Image checker(2, 2, Color(0, 1, 0, 1));
    checker.set(1, 0, Color(0, 0, 1, 1));
    const auto texture = Texture::create(checker);

    backend->beginFrame();
    backend->clear({0, 0, 32, 48}, Color(1, 1, 1, 1));
    backend->drawTriangles(nullptr, quad({4, 4, 8, 8}, Color(1, 0, 0, 1)), kQuadIndices);
    backend->drawTriangles(nullptr, quad({4, 20, 8, 8}, Color(1, 0, 0, 0.5f)), kQuadIndices);
    backend->drawTriangles(texture.get(), quad({40, 0, 20, 20}, Color::white()), kQuadIndices);
    // The clip keeps rows 30 to 47, while the black quad below starts at row 24. Rows 24 to 29
    // must therefore stay as they were, which the sample at y 26 checks.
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
    // Green falls from 255 to 127.5 under a half-opaque red, and the tolerance of 2 leaves room
    // for rounding.
    EXPECT_NEAR(rgb(8, 23)[1], 128, 2);                      // half red over white
    EXPECT_EQ(rgb(36, 8), (std::array<int, 3>{0, 0, 0}));    // outside the cleared half
    // The texture is stretched from 2 to 20 pixels. Pixel centre 44.5 falls at 0.45 texels and
    // 56.5 at 1.65, both on the outer side of their texel's centre, so the colour is pure even
    // under linear filtering with clamped edges.
    EXPECT_EQ(rgb(44, 4), (std::array<int, 3>{0, 255, 0}));  // texel (0, 0)
    EXPECT_EQ(rgb(56, 4), (std::array<int, 3>{0, 0, 255}));  // texel (1, 0)
    EXPECT_EQ(rgb(16, 26), (std::array<int, 3>{255, 255, 255})) << "above the clip";
    EXPECT_EQ(rgb(16, 40), (std::array<int, 3>{0, 0, 0})) << "inside the clip";
    // Four quads of two triangles: the clear is not counted, and the partly clipped quad counts in
    // full.
    EXPECT_EQ(backend->frameStats().drawCalls, 4);
    EXPECT_EQ(backend->frameStats().triangles, 8);

    const auto path = std::filesystem::temp_directory_path() / "toy_sdl_backend_test.png";
    ASSERT_TRUE(pixels->savePng(path.string()));
    const auto back = Image::load(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes(), pixels->bytes());
    std::filesystem::remove(path);
}

// Big triangles in SDL's software renderer: its triangle setup overflows 32-bit integers
// when a triangle is large for the texels it reaches, which garbles it or reads outside
// the texture; the backend cuts such triangles into pieces, or copies such rectangles.

// A texture of four opaque quadrants: red, green on top; blue, yellow below.
const Rgba8 kQuadrantColors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

std::shared_ptr<Texture> quadrants(glm::ivec2 size) {
    Image image(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // The index is 2 for the lower half plus 1 for the right half. In a 4x4 texture, texel
            // (3, 0) gives 0 + 1, green, and (0, 2) gives 2 + 0, blue.
            const Rgba8 c = kQuadrantColors[(y * 2 >= size.y) * 2 + (x * 2 >= size.x)];
            uint8_t* p = image.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::create(std::move(image));
}

// A rectangle of window pixels turned about its centre; (s, t) runs 0..1 across it.
struct TurnedRect {
    Vec2 centre, size;
    float degrees = 0;

    // From (s, t) to window pixels: scale about the centre, then rotate. As y runs down, positive
    // degrees turn the rectangle clockwise on screen.
    Vec2 at(Vec2 st) const {
        const Vec2 d = (st - 0.5f) * size;
        const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
        return centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    // The inverse of at(): rotate back, then divide by the size, which must not be zero on either
    // axis. Results outside 0..1 mean the pixel is off the rectangle.
    Vec2 st(Vec2 p) const {
        const Vec2 d = p - centre;
        const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
        return Vec2(c * d.x + s * d.y, -s * d.x + c * d.y) / size + 0.5f;
    }
    // Corners from the top left clockwise, or from the bottom left as sprites give them,
    // each with its (s, t) as uv.
    std::vector<Vertex> quad(Color color, bool fromBottomLeft = false) const {
        // Both orders show the same picture, because uv travels with its corner. What changes is
        // the winding and the diagonal shared by the two triangles: top left to bottom right for
        // the first order, bottom left to top right for the second.
        std::vector<Vertex> out;
        for (Vec2 st : fromBottomLeft ? std::array{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}
                                      : std::array{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
            out.push_back({at(st), Rgba8::from(color), st});
        return out;
    }
};

enum class Target { Surface, SoftwareWindow, Window };

// The window's own renderer is accelerated where the machine has one.
std::unique_ptr<SdlBackend> open(Target target, glm::ivec2 size) {
    if (target == Target::Surface) return SdlBackend::openSurface(size.x, size.y);
    return SdlBackend::openWindow({.width = size.x,
                                   .height = size.y,
                                   .resizable = false,
                                   .vsync = false,
                                   .hidden = true,
                                   .software = target == Target::SoftwareWindow});
}

// Every pixel of a coarse grid that lies well inside the quad and away from the
// texture's quadrant borders shows its quadrant's colour; returns how many of them lie
// below the diagonal from the top left.
int expectQuadrants(const Image& frame, const TurnedRect& rect, glm::ivec2 texture) {
    // Keeps samples at least 1.5 texels from the middle lines, where filtering may mix two
    // quadrants. For a 4x4 texture that is 0.375, leaving just the outer eighth at each side; for
    // 1024 texels the floor of 0.02 applies.
    const Vec2 border = glm::max(Vec2(0.02f), 1.5f / Vec2(texture));
    // Three pixels expressed in (s, t), so antialiasing or rounding at the rim cannot decide a
    // result.
    const Vec2 edge = 3.0f / rect.size;
    int lower = 0, wrong = 0;
    for (int y = 1; y < frame.height(); y += 17)
        for (int x = 1; x < frame.width(); x += 23) {
            // Pixels are judged at their centres, hence the half.
            const Vec2 st = rect.st(Vec2(x + 0.5f, y + 0.5f));
            if (glm::any(glm::lessThan(st, edge)) || glm::any(glm::greaterThan(st, 1.0f - edge)) ||
                glm::any(glm::lessThan(glm::abs(st - 0.5f), border)))
                continue;
            const Rgba8 want = kQuadrantColors[(st.y > 0.5f) * 2 + (st.x > 0.5f)];
            const uint8_t* p = frame.pixel(x, y);
            // Counted whether or not the colour is right: it tells the caller that the lower
            // triangle was sampled at all.
            lower += st.y > st.x;
            if (std::abs(p[0] - want.r) > 2 || std::abs(p[1] - want.g) > 2 || std::abs(p[2] - want.b) > 2) {
                // Three reports are enough to fail the test and locate the trouble without
                // flooding the log.
                if (++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1])
                                  << "," << int(p[2]) << ", not its quadrant's " << int(want.r) << ","
                                  << int(want.g) << "," << int(want.b)
                                  << (st.y > st.x ? " (lower triangle)" : "");
            }
        }
    return lower;
}

TEST(SdlBackendTest, BigTexturedQuadsDrawTheirTextureInBothTriangles) {
    struct Case {
        const char* what;
        glm::ivec2 screen, texture;
        TurnedRect rect;
    };
    const Case cases[] = {
        {"full screen, 4x4 texture", {1280, 720}, {4, 4}, {{640, 360}, {1280, 720}}},
        {"full screen, 64x64 texture", {1280, 720}, {64, 64}, {{640, 360}, {1280, 720}}},
        {"full screen, 1024x1024 texture", {1280, 720}, {1024, 1024}, {{640, 360}, {1280, 720}}},
        {"a 14x9-unit sprite's shape", {1280, 720}, {1024, 658}, {{640, 360}, {1008, 648}}},
        {"tilted", {1280, 720}, {1024, 1024}, {{640, 360}, {800, 800}, 20}},
        {"reaching far off the top left", {1280, 720}, {64, 64}, {{-14500, -14650}, {31000, 30700}}},
        {"full-width bar at 1920x1080", {1920, 1080}, {1920, 200}, {{960, 980}, {1920, 200}}},
    };
    for (const Target target : {Target::Surface, Target::SoftwareWindow, Target::Window})
        for (const Case& c : cases) {
            auto backend = open(target, c.screen);
            if (!backend) {
                // A window may fail to open where there is no display, which merely ends this
                // target's cases; the loop goes on to the next target. A surface gets no such
                // excuse.
                ASSERT_NE(target, Target::Surface) << "a surface always opens";
                break;  // no video driver here
            }
            const auto texture = quadrants(c.texture);
            // Two corner orders give the backend two different triangle splits of the same
            // rectangle.
            for (const bool fromBottomLeft : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", " + backend->rendererName() +
                             (backend->window() ? " window" : " surface") +
                             (fromBottomLeft ? ", from the bottom left" : ", from the top left"));
                backend->beginFrame();
                backend->drawTriangles(texture.get(), c.rect.quad(Color::white(), fromBottomLeft),
                                       kQuadIndices);
                const auto frame = backend->readPixels();
                backend->endFrame();
                ASSERT_TRUE(frame);
                // Without this a case could pass with no sample below the diagonal, having said
                // nothing about one of the two triangles.
                EXPECT_GT(expectQuadrants(*frame, c.rect, c.texture), 0);
            }
        }
}

// However the backend draws a big quad (copied whole, or cut into pieces that must meet
// exactly), a see-through one over white is one even colour: a gap would show white, an
// overlap a darker line.
TEST(SdlBackendTest, BigSeeThroughQuadsAreOneEvenColour) {
    // Exactly the screen, a tilted quad, and one spanning x -3280..1280 and y -1920..720, whose
    // lower right part covers the whole screen.
    const TurnedRect rects[] = {
        {{640, 360}, {1280, 720}}, {{640, 360}, {900, 700}, 33}, {{-1000, -600}, {4560, 2640}}};
    auto backend = SdlBackend::openSurface(1280, 720);
    ASSERT_TRUE(backend);
    // Plain white, so the vertex colour alone decides the result and filtering cannot add
    // variation.
    const auto texture = Texture::create(Image(1024, 1024, Color::white()));
    for (const TurnedRect& rect : rects) {
        SCOPED_TRACE(::testing::Message() << rect.centre.x << "," << rect.centre.y << " " << rect.degrees);
        backend->beginFrame();
        // Each blend needs a known white below it, or the previous frame's content could affect
        // the expected 127.
        backend->clear({0, 0, 1280, 720}, Color::white());
        backend->drawTriangles(texture.get(), rect.quad(Color(1, 0, 0, 0.5f)), kQuadIndices);
        const auto frame = backend->readPixels();
        backend->endFrame();
        ASSERT_TRUE(frame);
        int uneven = 0;
        const Vec2 edge = 2.0f / rect.size;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const Vec2 st = rect.st(Vec2(x + 0.5f, y + 0.5f));
                if (glm::any(glm::lessThan(st, edge)) || glm::any(glm::greaterThan(st, 1.0f - edge)))
                    continue;
                const uint8_t* p = frame->pixel(x, y);
                // Half red over white is 255, 127, 127. A gap would leave green and blue at 255
                // and a double blend would bring them to about 64, both far outside the tolerance.
                // Every pixel inside the rim is tested, since a seam may be one pixel wide.
                if (p[0] != 255 || std::abs(p[1] - 127) > 2 || std::abs(p[2] - 127) > 2) {
                    if (++uneven <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p[0]) << "," << int(p[1])
                                      << "," << int(p[2]);
                }
            }
        EXPECT_EQ(uneven, 0);
    }
}

// Lines and trails are long thin plain triangles; one end may lie far off screen.
TEST(SdlBackendTest, LongThinTrianglesReachingFarOffScreenDraw) {
    struct Case {
        Vec2 from, to;
        float width;
    };
    const Case cases[] = {
        {{-1e8f, 300}, {1200, 300}, 8},
        {{640, -6e7f}, {640, 700}, 12},
        {{-3e7f, -3e7f}, {1280, 720}, 20},
        {{20, 40}, {1260, 700}, 3},
    };
    auto backend = SdlBackend::openSurface(1280, 720);
    ASSERT_TRUE(backend);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y);
        // Half the width at a right angle to the band. In the first case along is (1, 0) and
        // across is (0, 4), so the band covers y 296 to 304.
        const Vec2 along = glm::normalize(c.to - c.from), across = Vec2(-along.y, along.x) * (c.width / 2);
        const Rgba8 red{255, 0, 0, 255};
        const std::vector<Vertex> band = {{c.from - across, red, {}},
                                          {c.to - across, red, {}},
                                          {c.to + across, red, {}},
                                          {c.from + across, red, {}}};
        backend->beginFrame();
        backend->drawTriangles(nullptr, band, kQuadIndices);
        const auto frame = backend->readPixels();
        backend->endFrame();
        ASSERT_TRUE(frame);
        // Along the middle of the band, on screen.
        int checked = 0, wrong = 0;
        // Measured back from the near end, because floats near 1e8 are 8 apart and would be too
        // coarse for pixel positions. In the first case x runs 1196, 1189 and so on down to 6,
        // which makes 171 samples on screen.
        for (float back = 4; back < std::min(3000.0f, glm::length(c.to - c.from) - 4); back += 7) {
            const Vec2 p = c.to - along * back;
            if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 720) continue;
            const uint8_t* px = frame->pixel(int(p.x), int(p.y));
            ++checked;
            if (px[0] != 255 || px[1] != 0 || px[2] != 0) {
                if (++wrong <= 3) ADD_FAILURE() << "pixel " << int(p.x) << "," << int(p.y) << " is not red";
            }
        }
        // Off-screen points are skipped above, so this makes sure that enough of the band was
        // really looked at.
        EXPECT_GT(checked, 50);
    }
}

// The report as a player saw it: a 14x9-unit shape sprite under a 10-units-high camera.
class BigSpriteTest : public test::RenderFixture {
protected:
    BigSpriteTest() : RenderFixture({1280, 720}) {}
};

TEST_F(BigSpriteTest, ShowsItsFillAndOutlineWhole) {
    // The 5 is half the view's height: 10 units over 720 rows give 72 pixels a unit.
    camera("Main Camera", 5);
    Shape shape;
    shape.kind = ShapeKind::RoundedRectangle;
    shape.size = {14, 9};
    shape.fill = Color(0, 0.5f, 1);
    shape.outline = Color::black();
    shape.outlineWidth = 0.1f;
    auto* s = h.world().createObject("board")->addComponent<SpriteRenderer>();
    s->setSprite(Sprite::fromShape(shape));
    const Image image = frame();
    // 72 pixels a unit: the sprite spans x 136..1144, y 36..684, its outline 7 pixels wide.
    int wrong = 0;
    // Starts 14 pixels inside the sprite's edges, which clears the 7-pixel outline. The mismatch
    // is tested first, so wrong counts bad pixels and not samples.
    for (int y = 50; y < 670; y += 4)
        for (int x = 150; x < 1130; x += 4)
            if (rgba(image, x, y) != std::array<int, 4>{0, 128, 255, 255} && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is not the fill";
    EXPECT_EQ(wrong, 0);
    // One point at the middle of each side, 3 or 4 pixels in from the edge and so well within the
    // outline.
    for (const glm::ivec2 p :
         {glm::ivec2(139, 360), glm::ivec2(1140, 360), glm::ivec2(640, 39), glm::ivec2(640, 680)})
        EXPECT_EQ(rgba(image, p.x, p.y), (std::array<int, 4>{0, 0, 0, 255}))
            << "outline at " << p.x << "," << p.y;
}

}  // namespace
}  // namespace toy
