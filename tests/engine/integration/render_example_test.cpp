/*
 * Loads a content scene into a harness that draws to a 320 by 180 SDL surface, runs ten frames and
 * checks the outcome at two levels. It first reads component values back, which shows that the
 * fields arrived from content, and then captures one image and samples two pixels of it. The
 * backend is set before the scene loads because the capture at the end goes through that same
 * Renderer.
 */
#include <gtest/gtest.h>

#include "toy/render/line_renderer.h"
#include "toy/render/particle_system.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/render/trail_renderer.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

// The render example scene reads every renderer's fields from content and draws
// (its comet moves by the animation module, so the whole engine is linked here).
TEST(ContentSceneTest, RenderExampleLoadsAndDraws) {
    testing::HarnessOptions options;
    options.screenWidth = 320;
    options.screenHeight = 180;
    testing::Harness h(options);
    h.world().system<Renderer>().setBackend(SdlBackend::openSurface(320, 180));
    ASSERT_TRUE(h.loadScene("examples/render"));
    h.step(10);
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);

    auto* line = h.world().findObject("Ribbon")->getComponent<LineRenderer>();
    // A fatal assertion leaves the test at once, so a missing component is never dereferenced by
    // the checks below.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->positionCount(), 5);
    EXPECT_EQ(line->colorGradient().colorKeys.size(), 3u);
    EXPECT_FLOAT_EQ(line->colorGradient().evaluate(1).a, 0.6f);
    auto* fountain = h.world().findObject("Fountain")->getComponent<ParticleSystem>();
    ASSERT_TRUE(fountain);
    EXPECT_TRUE(fountain->isPlaying());
    EXPECT_EQ(fountain->main().startSize, FloatRange(0.15f, 0.35f));
    EXPECT_GT(fountain->particleCount(), 20);
    EXPECT_GT(h.world().findObject("Comet")->getComponent<TrailRenderer>()->positionCount(), 2)
        << "the comet moves";
    auto* backdrop = h.world().findObject("Backdrop")->getComponent<SpriteRenderer>();
    EXPECT_EQ(backdrop->sortingLayerName(), "Back");
    EXPECT_EQ(h.world().findObject("Caption")->getComponent<TextLabel>()->text(),
              "Shapes, lines, a trail, particles and text");

    const auto image = h.world().system<Renderer>().capture(h.world());
    ASSERT_TRUE(image);
    const uint8_t* bar = image->pixel(5, 90);
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << "pillarbox bar";
    // The offsets use 18 pixels per unit, so the 180 rows span 10 units. Four units left of the
    // centre (160, 90) and 2.5 units before it in rows give pixel (88, 45).
    const uint8_t* star = image->pixel(160 - int(4 * 18), 90 - int(2.5f * 18));
    EXPECT_EQ((std::array<int, 3>{star[0], star[1], star[2]}), (std::array<int, 3>{255, 215, 0}));
}

}  // namespace
}  // namespace toy::test
