/*
 * Plays one demo scene through a software surface and through SDL windows, and holds every
 * resulting frame to the same colour checks. Each test gives the renderer its backend before the
 * scene plays, then takes the picture, either straight from a capture or through a PNG written and
 * loaded again. Solid shapes are checked at single spots, while text, particles and the trail are
 * checked by counting pixels of their colour.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_scene.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"

namespace toy::test {
namespace {

// Compares red, green and blue as bytes and ignores alpha; the tolerance applies to each channel
// separately.
bool near(const uint8_t* p, const Color& c, int tolerance = 12) {
    const Rgba8 want = Rgba8::from(c);
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

// What every backend must show of the demo scene (480x270 pixels, 27 pixels a unit).
void expectDemoPixels(const Image& image) {
    ASSERT_EQ(image.width(), 480);
    // The origin is the frame's centre and y is flipped: (-7.5, 4.5) gives 37.5 and 13.5, cut to
    // pixel (37, 13).
    auto at = [&](float x, float y) { return image.pixel(int(240 + x * 27), int(135 - y * 27)); };
    EXPECT_TRUE(near(at(-7.5f, 4.5f), kDemoSky)) << "background";
    EXPECT_TRUE(near(at(-5.5f, 2), *Color::fromHex("#FFD700"))) << "star";
    EXPECT_TRUE(near(at(-2.5f, 1.6f), *Color::fromHex("#E91E63"))) << "heart";
    EXPECT_TRUE(near(at(3.6f, 2), *Color::fromHex("#4CAF50"))) << "ellipse";
    // The glass hexagon at 60% over the sky.
    EXPECT_TRUE(near(at(6.3f, 2), lerp(kDemoSky, *Color::fromHex("#9C27B0"), 0.6f))) << "translucent sprite";
    EXPECT_TRUE(near(at(-7, -1.5f), Color(1, 0.2f, 0.2f), 30)) << "line start";
    EXPECT_TRUE(near(at(-1, -0.5f), Color(0.2f, 0.2f, 1), 30)) << "line end";
    int ink = 0, sparks = 0, trail = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = image.pixel(x, y);
            ink += y > 220 && y < 260 && near(p, Color(0.1f, 0.15f, 0.4f), 20);
            sparks += x > 300 && near(p, Color(1, 0.45f, 0.1f), 20);
            // Columns 216 to 319 are about -0.9 to 2.9 units, so similar orange elsewhere in the
            // frame is not counted.
            trail += x > 215 && x < 320 && y > 130 && y < 200 && near(p, Color(1, 0.5f, 0), 40);
        }
    }
    EXPECT_GT(ink, 100) << "caption";
    EXPECT_GT(sparks, 100) << "particles";
    EXPECT_GT(trail, 20) << "trail";
}

TEST(SceneRenderTest, SoftwareSurfaceShowsEveryKindOfRenderer) {
    testing::Harness h(demoOptions());
    h.world().system<Renderer>().setBackend(SdlBackend::openSurface(480, 270));
    playDemoScene(h);
    const auto image = h.world().system<Renderer>().capture(h.world());
    ASSERT_TRUE(image);
    expectDemoPixels(*image);
    // A failed colour check does not end the test, so the picture is written then too.
    image->savePng((std::filesystem::temp_directory_path() / "toy_render_demo_surface.png").string());
}

// Through a real window: SDL's offscreen driver (as the tests run) or an X server
// (xvfb-run). Both tests leave their frame as a PNG in the temporary folder to look at.
TEST(SceneRenderTest, WindowShowsTheSameScene) {
    for (const bool software : {false, true}) {
        WindowOptions window;
        window.width = 480;
        window.height = 270;
        window.vsync = false;
        window.software = software;
        auto backend = SdlBackend::openWindow(window);
        // Skipping returns from the whole test, so no driver on the first pass also drops the
        // software pass.
        if (!backend) GTEST_SKIP() << "no video driver here";
        // Copied here because the backend is moved into the renderer below.
        const std::string rendererName = backend->rendererName();
        testing::Harness h(demoOptions());
        h.world().system<Renderer>().setBackend(std::move(backend));
        playDemoScene(h);
        const auto path = std::filesystem::temp_directory_path() /
                          (software ? "toy_render_demo_window_software.png" : "toy_render_demo_window.png");
        ASSERT_TRUE(h.world().system<Renderer>().screenshot(h.world(), path.string()));
        const auto image = Image::load(path.string());
        ASSERT_TRUE(image);
        SCOPED_TRACE(rendererName);
        expectDemoPixels(*image);
        std::printf("window renderer %s; frame in %s\n", rendererName.c_str(), path.string().c_str());
    }
}

}  // namespace
}  // namespace toy::test
