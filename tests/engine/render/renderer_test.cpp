/*
 * Sets up small scenes, draws them in software and reads single pixels back to check what the
 * renderer puts on top, clears, culls or leaves out. On the 64 x 32 screen a camera of size 1
 * shows two units in height, so a unit is 16 pixels and the world's origin falls on pixel (32,
 * 16). A step runs a whole frame with its overlay pass, while frame() only captures the current
 * state, which is why some tests step first. Frame statistics and log lines cover what pixels
 * cannot show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render_fixture.h"
#include "toy/render/overlay.h"
#include "toy/render/text_label.h"
#include "toy/scene/type_registry.h"

namespace toy::test {
namespace {

using Rgb = std::array<int, 3>;
// Leaves alpha out, so expected colours are compared by their three colour bytes alone.
Rgb rgb(const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}
const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, SortingLayerThenOrderThenZDecideWhatIsOnTop) {
    struct Entry {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        Entry red, green, blue;
        Rgb top;
        const char* what;
    };
    const Case cases[] = {
        {{"Default", 0, 0}, {"Default", 0, 0}, {"Default", 0, 0}, {0, 0, 255}, "all equal: the last made"},
        {{"FrontUI", 0, 0}, {"Default", 9, 0}, {"Back", 99, -5}, {255, 0, 0}, "layer beats order and z"},
        {{"Default", 1, 0}, {"Default", 3, 0}, {"Default", 2, -5}, {0, 255, 0}, "order beats z"},
        {{"Default", 0, 2}, {"Default", 0, -1}, {"Default", 0, 1}, {0, 255, 0}, "nearer (lower z) on top"},
        {{"Nowhere", 1, 0}, {"Default", 0, 0}, {"Back", 5, 0}, {255, 0, 0}, "an unknown layer is Default"},
    };
    // The three sprites share one spot, so the centre pixel shows whichever is drawn last.
    camera("Main Camera", 1);
    SpriteRenderer* red = sprite("red", {0, 0, 0}, kRed);
    SpriteRenderer* green = sprite("green", {0, 0, 0}, kGreen);
    SpriteRenderer* blue = sprite("blue", {0, 0, 0}, kBlue);
    for (const auto& c : cases) {
        // Layer, order and z are all set again for each case, so nothing carries over from the
        // case before.
        for (auto [renderer, entry] : {std::pair{red, c.red}, {green, c.green}, {blue, c.blue}}) {
            renderer->setSortingLayerName(entry.layer);
            renderer->setSortingOrder(entry.order);
            renderer->transform().setPosition({0, 0, entry.z});
        }
        EXPECT_EQ(rgb(frame(), 32, 16), c.top) << c.what;
    }
    // The name is used in the last case only, and the count covers the log of the whole test.
    EXPECT_EQ(h.log().count("unknown sorting layer \"Nowhere\""), 1);
}

TEST_F(RendererTest, DeclaredLayersKeepTheirOrder) {
    camera("Main Camera", 1);
    SpriteRenderer* red = sprite("red", {0, 0, 0}, kRed);
    SpriteRenderer* green = sprite("green", {0, 0, 0}, kGreen);
    red->setSortingLayerName("Sky");
    green->setSortingLayerName("Ground");
    // Declared after the sprites have chosen their layers by name, so the order has to be looked
    // up again at drawing time. The later name is on top: Sky, and with it red, wins here, and
    // Ground wins once the list is turned round.
    renderer().sortingLayers().declare({"Ground", "Sky"});
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{255, 0, 0}));
    // The built-in layers that the declaration does not mention follow the declared ones in their
    // usual order.
    EXPECT_EQ(renderer().sortingLayers().names(),
              (std::vector<std::string>{"Ground", "Sky", "Back", "Default", "FrontUI"}));
    renderer().sortingLayers().declare({"Sky", "Ground"});
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{0, 255, 0}));
}

TEST(SortingLayersTest, ContentDeclaresItsLayersInTheBuildFile) {
    struct Case {
        const char* build;
        std::vector<std::string> want;
        int warnings;
    };
    const Case cases[] = {
        {R"({"scenes": [], "sortingLayers": ["Sky", "Back", "Default", "Props", "FrontUI"]})",
         {"Sky", "Back", "Default", "Props", "FrontUI"},
         0},
        {R"({"scenes": []})", {"Back", "Default", "FrontUI"}, 0},
        {R"({"scenes": [], "sortingLayers": "Props"})", {"Back", "Default", "FrontUI"}, 1},
    };
    // Each case gets its own harness and a fresh build file, so the warning counts do not add up
    // across cases.
    for (const auto& c : cases) {
        const auto root = std::filesystem::temp_directory_path() / "toy_sorting_layers_test";
        std::filesystem::create_directories(root);
        std::ofstream(root / "build.json") << c.build;
        testing::HarnessOptions options;
        options.contentRoot = root;
        testing::Harness h(options);
        Renderer& renderer = h.world().system<Renderer>();
        h.step();
        EXPECT_EQ(renderer.sortingLayers().names(), c.want) << c.build;
        EXPECT_EQ(h.log().count("sortingLayers", LogLevel::Warning), c.warnings) << c.build;
        std::filesystem::remove_all(root);
    }
}

TEST_F(RendererTest, ViewportBarsStayBlackAndCamerasDrawByDepth) {
    // A 64x32 screen; the main camera shows the middle half, a later camera a corner.
    Camera* main = camera("Main Camera", 1, {0.25f, 0, 0.5f, 1}, Color(1, 1, 1));
    Camera* inset = camera("Inset", 1, {0, 0, 0.5f, 0.5f}, kBlue);
    // Puts the inset after the main camera. It covers x 0 to 31 in the lower half of the image, so
    // the centre pixel at x 32 still belongs to the main camera.
    inset->setDepth(5);
    sprite("green", {0, 0, 0}, kGreen, 0.5f);
    const Image image = frame();
    EXPECT_EQ(rgb(image, 2, 2), (Rgb{0, 0, 0})) << "left bar";
    EXPECT_EQ(rgb(image, 61, 16), (Rgb{0, 0, 0})) << "right bar";
    EXPECT_EQ(rgb(image, 40, 4), (Rgb{255, 255, 255})) << "main camera's clear colour";
    EXPECT_EQ(rgb(image, 32, 16), (Rgb{0, 255, 0})) << "sprite through the main camera";
    EXPECT_EQ(rgb(image, 2, 30), (Rgb{0, 0, 255})) << "the inset, deeper, draws over the bar";
    EXPECT_EQ(renderer().frameStats().cameras, 2);

    // Screen to world goes through the narrowed viewport: its edges are the view's edges.
    EXPECT_EQ(Camera::main(), main);
    // The viewport spans x 16 to 48 and shows two units, so x 16 is world -1. Screen y counts
    // upwards, unlike image rows, so y 32 is the top edge at world 1.
    EXPECT_NEAR(main->screenToWorldPoint({16, 16, 0}).x, -1, 1e-4f);
    EXPECT_NEAR(main->screenToWorldPoint({48, 32, 0}).y, 1, 1e-4f);
    EXPECT_NEAR(main->worldToViewportPoint({1, 0, 0}).x, 1, 1e-4f);
    // The main camera is found by its name: after the renaming there is none, although two cameras
    // still draw.
    main->object().setName("Other");
    EXPECT_EQ(Camera::main(), nullptr);
}

// The screen is cleared to black only where no camera paints its own background: where
// one stopped covering, last frame's pixels must not stay, under a camera that clears
// nothing too.
TEST_F(RendererTest, WhatNoCameraPaintsIsBlackAgainEveryFrame) {
    Camera* main = camera("Main Camera", 1, {0, 0, 1, 1}, kRed);
    // Fills the whole screen with red first, so that any pixel left over from this frame would
    // show in the bars of the next.
    EXPECT_EQ(rgb(frame(), 2, 2), (Rgb{255, 0, 0}));
    main->setRect({0.25f, 0, 0.5f, 1});
    Camera* over = camera("Over", 1);
    over->setClearFlags(CameraClear::Nothing);
    over->setDepth(5);
    // World x -1.5 lies 24 pixels left of the centre, at pixel 8. That is inside the left bar, out
    // of the main camera's view, so only the second camera can draw it.
    sprite("green", {-1.5f, 0, 0}, kGreen, 0.5f);
    const Image image = frame();
    EXPECT_EQ(rgb(image, 2, 2), (Rgb{0, 0, 0})) << "left bar, red last frame";
    EXPECT_EQ(rgb(image, 61, 30), (Rgb{0, 0, 0})) << "right bar, red last frame";
    EXPECT_EQ(rgb(image, 8, 16), (Rgb{0, 255, 0})) << "drawn over the bar by a camera that clears nothing";
    EXPECT_EQ(rgb(image, 40, 4), (Rgb{255, 0, 0})) << "the main camera's own background";
}

TEST_F(RendererTest, CullingMaskAndViewSkipDrawables) {
    Camera* main = camera("Main Camera", 1);
    SpriteRenderer* hidden = sprite("hidden", {0, 0, 0}, kRed);
    hidden->object().setLayer(5);
    sprite("far away", {50, 0, 0}, kGreen);
    // Every bit but the fifth is set, which hides just the sprite on layer 5. The other sprite is
    // 50 units away, while the view reaches only 2 units to each side.
    main->setCullingMask(~(1 << 5));
    const Image image = frame();
    EXPECT_EQ(rgb(image, 32, 16), (Rgb{0, 0, 0}));
    // Both reasons for skipping go into the same count.
    EXPECT_EQ(renderer().frameStats().culled, 2);
    EXPECT_EQ(renderer().frameStats().drawn, 0);
    // With all bits set the red sprite is drawn again, and the distant one is still skipped.
    main->setCullingMask(-1);
    frame();
    EXPECT_EQ(renderer().frameStats().drawn, 1);
}

TEST_F(RendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    camera("Main Camera", 1);
    SpriteRenderer* red = sprite("red", {0, 0, 0}, kRed);
    // Switching the renderer or its object off and on must show in the next capture, without a
    // step between.
    red->setEnabled(false);
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{0, 0, 0}));
    red->setEnabled(true);
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{255, 0, 0}));
    red->object().setActive(false);
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{0, 0, 0}));
    red->object().setActive(true);
    red->setColor(kRed.withAlpha(0.5f));
    // Half of 255 over black is about 128; the tolerance leaves room for rounding.
    EXPECT_NEAR(rgb(frame(), 32, 16)[0], 128, 2);
    h.world().destroy(&red->object());
    h.step();
    EXPECT_EQ(rgb(frame(), 32, 16), (Rgb{0, 0, 0}));
}

TEST_F(RendererTest, FlipMirrorsTheSprite) {
    camera("Main Camera", 1);
    // The two left columns stay red and the two right ones turn blue. At 16 pixels a unit the
    // sprite spans x 16 to 48, so pixel 24 is in its left half and changes colour when flipped.
    Image halves(4, 2, kRed);
    for (int y = 0; y < 2; ++y) halves.set(2, y, kBlue), halves.set(3, y, kBlue);
    SceneObject* o = h.world().createObject("halves");
    auto* s = o->addComponent<SpriteRenderer>();
    s->setSprite(Sprite::fromImage(halves, 2));  // 2 x 1 world units
    EXPECT_EQ(rgb(frame(), 24, 16), (Rgb{255, 0, 0}));
    s->setFlipX(true);
    EXPECT_EQ(rgb(frame(), 24, 16), (Rgb{0, 0, 255}));
}

// Draws two overlapping rectangles in each overlay pass and counts the passes. Red covers the
// screen and is drawn first, green covers the left half and is drawn second, so call order and
// depth disagree about which is on top.
class Fader : public Behaviour {
    TOY_TYPE(Fader)
public:
    void onOverlay() override {
        Overlay::drawTexture({0, 0, 64, 32}, texture(kRed), Color::white(), -1000);
        Overlay::drawTexture({0, 0, 32, 32}, texture(kGreen), Color::white().withAlpha(alpha), 5);
        ++passes;
    }
    std::shared_ptr<Texture> texture(const Color& c) {
        // The slot depends only on whether the colour has any red, and its texture is kept from
        // the first call. Blue would therefore get the green texture once that exists.
        auto& t = textures[c.r > 0 ? 0 : 1];
        if (!t) t = Texture::create(Image(2, 2, c));
        return t;
    }
    std::shared_ptr<Texture> textures[2];
    float alpha = 1;
    int passes = 0;
};
TOY_REGISTER(Fader);

TEST_F(RendererTest, OverlayDrawsOverCamerasWithLowerDepthOnTop) {
    camera("Main Camera", 1, {0, 0, 1, 1}, kBlue);
    SceneObject* o = h.world().createObject("fade");
    auto* fader = o->addComponent<Fader>();
    h.step();  // the pass runs in the frame's render phase, once
    EXPECT_EQ(fader->passes, 1);
    // Pixel (10, 10) is inside both rectangles, so it shows which of them won.
    const Image image = frame();
    EXPECT_EQ(fader->passes, 1) << "a capture replays the last pass";
    EXPECT_EQ(rgb(image, 10, 10), (Rgb{255, 0, 0})) << "depth -1000 covers depth 5";
    // Still the two draws of the one pass: the capture added none.
    EXPECT_EQ(renderer().overlay().commandCount(), 2);

    o->setActive(false);
    // A new pass has to run without the fader, since a capture alone would replay the old
    // commands.
    h.step();
    EXPECT_EQ(rgb(frame(), 10, 10), (Rgb{0, 0, 255}));
    // Called from the test itself, not from onOverlay, so it is logged and no command is kept.
    Overlay::drawTexture({0, 0, 1, 1}, fader->texture(kRed));
    EXPECT_EQ(renderer().overlay().commandCount(), 0);
    EXPECT_TRUE(h.log().contains("outside the overlay pass"));
}

TEST_F(RendererTest, ScreenFollowsARealBackendAndTheNullBackendFollowsTheScreen) {
    EXPECT_EQ(h.world().screen().width, 64);
    // With a real backend the surface decides the size, and the world's screen takes it over on
    // the next step.
    surface->setSize(80, 40);
    h.step();
    EXPECT_EQ(h.world().screen().width, 80);
    EXPECT_EQ(h.world().screen().height, 40);
    renderer().setBackend(nullptr);
    // Without a surface the direction is reversed: the backend takes the width of 300 from the
    // screen, and the height is still the 40 set before.
    h.world().screen().width = 300;
    h.step();
    EXPECT_EQ(renderer().backend().drawableSize(), glm::ivec2(300, 40));
    // The null backend has no pixels to read, so a capture gives nothing.
    EXPECT_FALSE(renderer().capture(h.world()));
}

}  // namespace
}  // namespace toy::test
