// The backend's own software drawing against SDL's software renderer, the way frames
// were drawn before: the same meshes must give the same pixels (blending may round one
// step apart), an image canvas must draw what the backend draws, and pictures kept at the
// size they were drawn must follow a new size, tint, picture or a picture painted over.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>

#include "render_fixture.h"
#include "toy/render/image_canvas.h"
#include "toy/render/sdl_backend.h"

namespace toy {
namespace {

constexpr glm::ivec2 kScreen{160, 120};

struct Mesh {
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// A picture with hard and soft edges, see-through parts and no two texels alike.
std::shared_ptr<Texture> picture(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = uint8_t(x * 255 / std::max(width - 1, 1));
            p[1] = uint8_t(y * 255 / std::max(height - 1, 1));
            p[2] = uint8_t((x * 7 + y * 13) & 255);
            p[3] = uint8_t((x + y) % 5 == 0 ? 0 : (x * 3 + y) % 4 == 0 ? 128 : 255);
        }
    return Texture::create(std::move(image));
}

// Corners from `from` in turn round a rectangle, with uvs; two triangles over them.
Mesh rectangle(std::shared_ptr<Texture> texture, Vec2 low, Vec2 high, Rgba8 color, int firstCorner = 0,
               bool flipX = false) {
    const Vec2 at[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Mesh m{std::move(texture), {}, {0, 1, 2, 0, 2, 3}};
    for (int i = 0; i < 4; ++i) {
        const int k = (firstCorner + i) % 4;
        Vec2 u = uv[k];
        if (flipX) u.x = 1 - u.x;
        m.vertices.push_back({at[k], color, u});
    }
    return m;
}

Mesh turned(std::shared_ptr<Texture> texture, Vec2 centre, Vec2 size, float degrees, Rgba8 color) {
    Mesh m{std::move(texture), {}, {0, 1, 2, 0, 2, 3}};
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    for (Vec2 st : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        const Vec2 d = (st - 0.5f) * size;
        m.vertices.push_back({centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y), color, st});
    }
    return m;
}

// A fan of thin triangles with a colour at each corner, as lines and strands give them.
Mesh fan(Vec2 centre, float radius, int count) {
    Mesh m;
    m.vertices.push_back({centre, {255, 255, 255, 200}, {0, 0}});
    for (int i = 0; i <= count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        m.vertices.push_back({centre + radius * Vec2(std::cos(a), std::sin(a)),
                              {uint8_t(i * 40), uint8_t(255 - i * 20), 90, uint8_t(120 + i * 10)},
                              {0, 0}});
        if (i) m.indices.insert(m.indices.end(), {0, i, i + 1});
    }
    return m;
}

using Frame = std::vector<std::pair<std::optional<PixelRect>, Mesh>>;

// The frame through SDL's software renderer, drawn as the backend drew it before.
Image referenceFrame(const Frame& frame) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    std::vector<SDL_Texture*> made;
    for (const auto& [clip, mesh] : frame) {
        SDL_Rect r{};
        if (clip) r = {clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer, clip ? &r : nullptr);
        SDL_Texture* native = nullptr;
        if (mesh.texture) {
            native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       mesh.texture->width(), mesh.texture->height());
            SDL_UpdateTexture(native, nullptr, mesh.texture->image().bytes().data(),
                              mesh.texture->width() * 4);
            SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
            made.push_back(native);
        }
        SDL_RenderGeometry(renderer, native, reinterpret_cast<const SDL_Vertex*>(mesh.vertices.data()),
                           int(mesh.vertices.size()), mesh.indices.data(), int(mesh.indices.size()));
    }
    Image image(kScreen.x, kScreen.y);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes().data(), kScreen.x * 4);
    for (SDL_Texture* t : made) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

Image backendFrame(SdlBackend& backend, const Frame& frame) {
    backend.beginFrame();
    for (const auto& [clip, mesh] : frame) {
        backend.setClip(clip);
        backend.drawTriangles(mesh.texture.get(), mesh.vertices, mesh.indices);
    }
    auto image = backend.readPixels();
    backend.endFrame();
    return image.value_or(Image(1, 1));
}

// Pixels apart by more than one step in a channel, and pixels apart at all.
std::pair<int, int> difference(const Image& a, const Image& b) {
    int far = 0, any = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]));
            far += most > 1;
            any += most > 0;
        }
    return {far, any};
}

struct Case {
    const char* name;
    std::function<Frame()> frame;
};

TEST(SoftwareCanvasTest, DrawsWhatSdlsSoftwareRendererDrew) {
    const Rgba8 white{255, 255, 255, 255}, tint{255, 180, 90, 160};
    const auto small = picture(7, 5), big = picture(61, 43);
    const Case cases[] = {
        {"sprite quads from either corner, either diagonal",
         [&] {
             return Frame{{std::nullopt, rectangle(big, {10, 10}, {71, 53}, white, 0)},
                          {std::nullopt, rectangle(big, {80.5f, 12.3f}, {141.5f, 55.3f}, tint, 3)},
                          {std::nullopt, rectangle(small, {5, 60}, {80, 110}, white, 3)},
                          {std::nullopt, rectangle(small, {85, 60}, {150, 118}, tint, 1)}};
         }},
        {"stretched and shrunk copies, flipped, tinted",
         [&] {
             return Frame{{std::nullopt, rectangle(small, {3, 4}, {90.7f, 70.2f}, white)},
                          {std::nullopt, rectangle(big, {95, 5}, {125, 30}, tint)},
                          {std::nullopt, rectangle(big, {95, 40}, {155, 112}, white, 0, true)},
                          {std::nullopt, rectangle(small, {-20, 80}, {40, 140}, tint)}};
         }},
        {"turned pictures and see-through plain rectangles",
         [&] {
             return Frame{{std::nullopt, turned(big, {50, 50}, {70, 40}, 17, white)},
                          {std::nullopt, turned(small, {110, 60}, {60, 90}, -63, tint)},
                          {std::nullopt, rectangle(nullptr, {20, 70}, {140, 100}, {40, 200, 90, 130}, 0)},
                          {std::nullopt, rectangle(nullptr, {30, 5}, {150, 40}, {200, 40, 90, 90}, 3)},
                          {std::nullopt, turned(nullptr, {80, 60}, {90, 8}, 33, {10, 20, 250, 200})}};
         }},
        {"triangles with a colour at each corner, plain and textured",
         [&] {
             Mesh shaded = turned(big, {60, 70}, {80, 60}, 8, white);
             for (size_t i = 0; i < shaded.vertices.size(); ++i)
                 shaded.vertices[i].color = {uint8_t(60 * i), 255, uint8_t(255 - 50 * i),
                                             uint8_t(255 - 40 * i)};
             return Frame{{std::nullopt, fan({80, 60}, 55, 9)}, {std::nullopt, shaded}};
         }},
        {"clipped to a viewport and reaching off the screen",
         [&] {
             return Frame{{PixelRect{20, 15, 100, 70}, turned(big, {40, 30}, {90, 70}, 40, tint)},
                          {PixelRect{20, 15, 100, 70}, rectangle(small, {60, 50}, {200, 150}, white)},
                          {PixelRect{0, 0, 80, 120}, fan({60, 100}, 70, 6)},
                          {std::nullopt, turned(big, {150, 110}, {70, 70}, 30, white)}};
         }},
    };
    auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
    ASSERT_TRUE(backend);
    for (const Case& c : cases) {
        const Frame frame = c.frame();
        const auto [far, any] = difference(backendFrame(*backend, frame), referenceFrame(frame));
        EXPECT_EQ(far, 0) << c.name;
        EXPECT_LE(any, kScreen.x * kScreen.y / 50) << c.name << ": rounding apart on too many pixels";
    }
}

// Corners left of or above an image snap down, as a frame's positive ones do (the snapshot
// test holds a picture to the frame across those edges): here nothing reaches them.
TEST(SoftwareCanvasTest, AnImageCanvasDrawsThePixelsTheBackendDraws) {
    const Mesh meshes[] = {fan({80, 60}, 55, 9),
                           turned(picture(61, 43), {50, 50}, {70, 40}, 17, {255, 180, 90, 160}),
                           rectangle(picture(7, 5), {3, 4}, {90.7f, 70.2f}, {255, 255, 255, 255}),
                           turned(nullptr, {3854, 2511}, {9000, 8}, 33, {10, 20, 250, 200})};
    auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
    ASSERT_TRUE(backend);
    Frame frame;
    Image image(kScreen.x, kScreen.y, Color::black());
    ImageCanvas canvas(image);
    for (const Mesh& mesh : meshes) {
        frame.push_back({std::nullopt, mesh});
        canvas.draw(mesh.texture.get(), mesh.vertices, mesh.indices);
    }
    EXPECT_EQ(image.bytes(), backendFrame(*backend, frame).bytes());
}

TEST(SoftwareCanvasTest, APicturePaintedOverIsDrawnAnewNotFromItsKeptCopy) {
    const auto texture = picture(7, 5);
    const Mesh stretched = rectangle(texture, {3, 4}, {90.7f, 70.2f}, {255, 255, 255, 255});
    Image image(kScreen.x, kScreen.y, Color::black());
    ImageCanvas canvas(image);
    canvas.draw(texture.get(), stretched.vertices, stretched.indices);
    ASSERT_NE(image.at(40, 30), Color(1, 0, 0, 1));
    Image& painted = texture->edit();
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) painted.set(x, y, Color(1, 0, 0, 1));
    canvas.draw(texture.get(), stretched.vertices, stretched.indices);
    EXPECT_EQ(image.at(40, 30), Color(1, 0, 0, 1));
}

// An opaque picture stretched over much of the screen is made over a few frames, its
// rows not made yet drawn straight from its texels, or prepared ahead. Each frame must be
// the one drawn from the whole copy, which a clip one column short of the picture asks
// for (that column is left out of the comparison). Under it lies a fan of translucent
// colours.
TEST(SoftwareCanvasTest, APictureMadeOverSeveralFramesDrawsAsItsWholeCopy) {
    auto opaque = [](int width, int height) {
        auto texture = picture(width, height);
        Image& image = texture->edit();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.pixel(x, y)[3] = 255;
        return texture;
    };
    struct Draw {
        std::shared_ptr<Texture> texture;
        Vec2 low, high;
        std::optional<PixelRect> clip;
        bool ahead = false;  // only prepared, for a coming frame
    };
    auto draw = [](SdlBackend& backend, const Draw& d, bool whole) {
        const Mesh under = fan({80, 60}, 70, 7);
        const Mesh over = rectangle(d.texture, d.low, d.high, {255, 255, 255, 255});
        std::optional<PixelRect> clip = d.clip;
        const int lastColumn = int(d.low.x) + int(d.high.x - d.low.x) - 1;
        if (whole) {
            PixelRect r = clip.value_or(PixelRect{0, 0, kScreen.x, kScreen.y});
            r.width = std::min(r.width, lastColumn - r.x);
            clip = r;
        }
        Image image = backendFrame(backend, {{std::nullopt, under}, {clip, over}});
        for (int y = 0; y < image.height(); ++y) std::fill_n(image.pixel(lastColumn, y), 4, uint8_t(0));
        return image;
    };
    auto expectAsWhole = [&](SdlBackend& backend, const Draw& d, const std::string& what) {
        auto fresh = SdlBackend::openSurface(kScreen.x, kScreen.y);
        EXPECT_EQ(draw(backend, d, false).bytes(), draw(*fresh, d, true).bytes()) << what;
    };
    const auto big = opaque(40, 30), shrunk = opaque(300, 200);
    const Draw drawn{big, {6, 9}, {156, 109.5f}, std::nullopt};
    const Draw resized{big, {2, 3}, {131, 117}, std::nullopt};
    const Draw cut{big, {6, -20}, {156, 130}, PixelRect{0, 7, kScreen.x, 100}};
    const Draw smaller{shrunk, {10, 10}, {130, 90}, std::nullopt};
    auto ahead = [](Draw d) {
        d.ahead = true;
        return d;
    };
    auto then = [](std::vector<Draw> a, size_t n, const Draw& d) {
        a.insert(a.end(), n, d);
        return a;
    };

    struct Case {
        const char* name;
        std::vector<Draw> frames;
    };
    std::vector<Case> cases = {
        {"stretched, frame by frame", std::vector<Draw>(12, drawn)},
        {"cut off above and below", std::vector<Draw>(12, cut)},
        {"shrunk", std::vector<Draw>(12, smaller)},
        {"resized while being made, then back",
         {drawn, drawn, drawn, resized, resized, drawn, drawn, drawn, drawn, drawn, drawn, drawn, drawn}},
        {"partly prepared ahead", then({ahead(drawn), ahead(drawn), ahead(drawn)}, 10, drawn)},
        {"wholly prepared ahead", then(std::vector<Draw>(12, ahead(drawn)), 3, drawn)},
        {"prepared at another size", then(std::vector<Draw>(5, ahead(resized)), 10, drawn)},
    };
    for (const Case& c : cases) {
        auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
        ASSERT_TRUE(backend);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Draw& d = c.frames[i];
            if (d.ahead)
                backend->prepareCopy(*d.texture, d.low, d.high);
            else
                expectAsWhole(*backend, d, std::string(c.name) + ", frame " + std::to_string(i + 1));
        }
    }

    // Painted over while being made, and a picture with one see-through texel (blended,
    // so never drawn straight from its texels).
    auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
    const auto painted = opaque(40, 30), seeThrough = opaque(40, 30);
    const Draw paintedDraw{painted, drawn.low, drawn.high, std::nullopt};
    for (int i = 0; i < 3; ++i) expectAsWhole(*backend, paintedDraw, "before painting");
    for (int x = 0; x < 40; ++x) painted->edit().set(x, 12, Color(1, 0, 0, 1));
    for (int i = 0; i < 10; ++i) expectAsWhole(*backend, paintedDraw, "painted");
    seeThrough->edit().pixel(20, 15)[3] = 90;
    for (int i = 0; i < 3; ++i)
        expectAsWhole(*backend, {seeThrough, drawn.low, drawn.high, std::nullopt}, "see-through texel");
}

TEST(SoftwareCanvasTest, DropsDrawsWithIndicesOrTextureCoordinatesOutOfRange) {
    auto backend = SdlBackend::openSurface(kScreen.x, kScreen.y);
    const Frame empty;
    Mesh badIndex = rectangle(nullptr, {10, 10}, {50, 50}, {255, 0, 0, 255}, 0);
    badIndex.indices.back() = 4;
    Mesh badUv = rectangle(picture(4, 4), {10, 10}, {50, 50}, {255, 255, 255, 255}, 0);
    badUv.vertices[2].uv = {1.5f, 1};
    for (const Mesh& bad : {badIndex, badUv})
        EXPECT_EQ(difference(backendFrame(*backend, {{std::nullopt, bad}}), referenceFrame(empty)).second, 0);
}

// Pictures are kept at the size they were drawn: a scene drawn after its sprites were
// resized, tinted or given a new picture must look as if drawn afresh.
class SoftwareCanvasCacheTest : public test::RenderFixture {
protected:
    SoftwareCanvasCacheTest() : RenderFixture({96, 64}) { camera("Main Camera", 2); }

    // The same scene drawn by a new backend, which has kept nothing.
    Image fresh() {
        auto backend = SdlBackend::openSurface(96, 64);
        auto* drawn = backend.get();
        renderer().setBackend(std::move(backend));
        Image image = frame();
        EXPECT_EQ(renderer().backend().drawableSize(), drawn->drawableSize());
        return image;
    }
    void expectAsIfFresh(const char* what) {
        const Image kept = frame();
        EXPECT_EQ(kept.bytes(), fresh().bytes()) << what;
    }

    static std::shared_ptr<Sprite> star(int points) {
        Shape shape;
        shape.kind = ShapeKind::Star;
        shape.points = points;
        shape.size = Vec2(1.5f);
        shape.fill = Color(1, 0.8f, 0.1f, 1);
        shape.outline = Color(0.5f, 0.2f, 0, 1);
        shape.outlineWidth = 0.08f;
        return Sprite::fromShape(shape, 40);
    }
};

TEST_F(SoftwareCanvasCacheTest, FollowsANewScaleTintAndPicture) {
    SceneObject* o = h.world().createObject("star");
    auto* s = o->addComponent<SpriteRenderer>();
    s->setSprite(star(5));
    h.step();
    const Image first = frame();

    o->transform().setLocalScale({1.7f, 1.3f, 1});
    expectAsIfFresh("scaled");
    const Image scaled = frame();
    EXPECT_NE(scaled.bytes(), first.bytes());

    s->setColor(Color(0.2f, 0.6f, 1, 0.7f));
    expectAsIfFresh("tinted");

    // A new picture of the same size, made where the old one may have been.
    s->setSprite(nullptr);
    frame();
    s->setSprite(star(7));
    expectAsIfFresh("seven points");

    o->transform().setLocalScale({1, 1, 1});
    s->setColor(Color::white());
    s->setSprite(star(5));
    EXPECT_EQ(frame().bytes(), first.bytes()) << "back as it was";
}

// A picture whose size changes every frame (a scale tween) is stretched as it is drawn,
// not copied at each size, and looks as a kept copy would; once a size holds, it is kept.
TEST(SoftwareCanvasTest, APictureScaledEveryFrameMakesNoCopyPerSize) {
    const auto texture = picture(23, 17);
    auto growing = [&](int step) {
        const float grown = 1 + 0.37f * float(step);
        return Frame{{std::nullopt,
                      rectangle(texture, {4, 6}, Vec2(4, 6) + Vec2(30, 20) * grown, {255, 255, 255, 255})},
                     {PixelRect{0, 0, 150, 100}, rectangle(texture, {150 - 28 * grown, 110 - 19 * grown},
                                                           {150.5f, 110}, {200, 220, 255, 180}, 0, true)}};
    };
    auto moving = SdlBackend::openSurface(kScreen.x, kScreen.y);
    backendFrame(*moving, growing(0));
    const uint64_t first = moving->stretchedCopiesMade();
    EXPECT_EQ(first, 2u);
    for (int step = 1; step <= 8; ++step) {
        const Image drawn = backendFrame(*moving, growing(step));
        auto kept = SdlBackend::openSurface(kScreen.x, kScreen.y);  // draws from a kept copy
        EXPECT_EQ(drawn.bytes(), backendFrame(*kept, growing(step)).bytes()) << "step " << step;
    }
    EXPECT_EQ(moving->stretchedCopiesMade(), first) << "a copy made at a size drawn once";
    // The same again, under a veil so that the frame is drawn again where they lie.
    Frame held = growing(8);
    held.push_back({std::nullopt, rectangle(nullptr, {0, 0}, {160, 120}, {0, 0, 0, 60})});
    backendFrame(*moving, held);
    EXPECT_EQ(moving->stretchedCopiesMade(), first + 2) << "the size held: each picture kept";
}

}  // namespace
}  // namespace toy
