/*
 * Draws the puppet example scene twice, 0.3 s apart, and checks a few known colours and that
 * enough pixels changed. Both tests share expectPuppetsAnimating() and differ in the backend,
 * which has to be set before the scene is drawn. The later picture is saved to a file and loaded
 * back, so that round trip is covered too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;  // 27 pixels a unit with the example's camera

testing::HarnessOptions options() {
    testing::HarnessOptions o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    return o;
}

bool near(const uint8_t* p, const char* hex, int tolerance = 16) {
    const Rgba8 want = Rgba8::from(*Color::fromHex(hex));
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

// Both images need the same size, since the bounds of `a` index `b` as well. A pixel counts once
// however many channels differ, and a difference of up to 24 is ignored.
int differingPixels(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]) > 24) {
                    ++count;
                    break;
                }
    return count;
}

// The example scene of puppets, drawn mid-animation and again a little later.
void expectPuppetsAnimating(testing::Harness& h, const std::string& pngName) {
    Renderer& renderer = h.world().system<Renderer>();
    ASSERT_TRUE(h.loadScene("examples/puppet"));
    h.stepFor(0.45f);
    const auto before = renderer.capture(h.world());
    h.stepFor(0.3f);
    const std::string path = (std::filesystem::temp_directory_path() / pngName).string();
    ASSERT_TRUE(renderer.screenshot(h.world(), path));
    const auto after = Image::load(path);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->width(), kWidth);
    // Maps world units to pixels, with y turned over because rows count downwards: (-5.6, -3.0)
    // becomes 240 - 151.2, cut to 88, and 135 + 81 = 216.
    auto at = [&](float x, float y) {
        return after->pixel(int(kWidth / 2 + x * 27), int(kHeight / 2 - y * 27));
    };
    EXPECT_TRUE(near(at(-5.6f, -3.0f), "#FF8FC8")) << "the princess's dress";
    EXPECT_TRUE(near(at(-2.4f, -3.0f), "#7EC8F2")) << "the second princess's dress";
    EXPECT_TRUE(near(at(-6.4f, 3.25f), "#D98CF2", 30)) << "the jellyfish's bell";
    // 2000 of the 129600 pixels is about 1.5 %.
    EXPECT_GT(differingPixels(*before, *after), 2000) << "the puppets move";
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
    std::printf("puppets mid-animation in %s\n", path.c_str());
}

TEST(PuppetRenderTest, PuppetsAnimateOnASoftwareSurface) {
    testing::Harness h(options());
    h.world().system<Renderer>().setBackend(SdlBackend::openSurface(kWidth, kHeight));
    expectPuppetsAnimating(h, "toy_anim_puppets_surface.png");
}

// Through a real window: SDL's offscreen driver (as the tests run) or an X server (xvfb-run).
TEST(PuppetRenderTest, PuppetsAnimateInAWindow) {
    WindowOptions window;
    // The window takes the harness's screen size, so the same sample points hold.
    window.width = kWidth;
    window.height = kHeight;
    window.vsync = false;
    auto backend = SdlBackend::openWindow(window);
    if (!backend) GTEST_SKIP() << "no video driver here";
    testing::Harness h(options());
    h.world().system<Renderer>().setBackend(std::move(backend));
    expectPuppetsAnimating(h, "toy_anim_puppets_window.png");
}

}  // namespace
}  // namespace toy::test
