#include <gtest/gtest.h>

#include "demo_scene.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"

namespace toy::test {
namespace {

// 16 x 10 units around the origin at the frame's 27 pixels a unit: the frame's pixels from
// (24, 0), whole pixels apart, with no shape across the picture's edge.
Snapshot middleOfTheDemo() {
    Snapshot what;
    what.area = {-8, -5, 16, 10};
    what.width = 432;
    what.background = kDemoSky;
    return what;
}

TEST(SnapshotTest, DrawsWhatTheFrameShowsThereAndLeavesTheFrameAlone) {
    testing::Harness h(demoOptions());
    Renderer& renderer = h.world().system<Renderer>();
    renderer.setBackend(SdlBackend::openSurface(480, 270));
    playDemoScene(h);
    const auto before = renderer.capture(h.world());
    const auto picture = renderer.snapshot(h.world(), middleOfTheDemo());
    const auto after = renderer.capture(h.world());
    ASSERT_TRUE(before && picture && after);
    ASSERT_EQ(picture->width(), 432);
    ASSERT_EQ(picture->height(), 270);
    int differing = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            differing += std::memcmp(picture->pixel(x, y), before->pixel(x + 24, y), 3) != 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(before->bytes(), after->bytes());
}

TEST(SnapshotTest, ShowsOnlyTheChosenObjectsAndTheirChildrenOnTheBackground) {
    testing::Harness h(demoOptions());  // the null backend: nothing kept of the frame
    playDemoScene(h, 2);
    SceneObject* heart = h.find("heart");
    SceneObject* star = h.find("star");
    ASSERT_TRUE(heart && star);
    // A child of a chosen object comes along; the line and every other shape stay out.
    SceneObject* badge = h.world().createObject("badge", &heart->transform());
    badge->transform().setLocalPosition({2, -2, 0});
    badge->addComponent<SpriteRenderer>()->setSprite(Sprite::fromJson(
        {{"shape", "rectangle"}, {"size", 0.5}, {"fill", "#00FF00"}}, h.world().contentRoot()));

    Snapshot what;
    what.area = {-8, -2, 8, 6};
    what.width = 160;
    what.background = Color::white();
    what.subjects = {heart};
    const auto picture = h.world().system<Renderer>().snapshot(h.world(), what);
    ASSERT_TRUE(picture);
    const auto at = [&](float x, float y) {
        const uint8_t* p = picture->pixel(int((x + 8) * 20), int((4 - y) * 20));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(-2.5f, 1.6f), (std::array<int, 3>{0xE9, 0x1E, 0x63})) << "the heart";
    EXPECT_EQ(at(-0.5f, 0), (std::array<int, 3>{0, 255, 0})) << "its child";
    EXPECT_EQ(at(-5.5f, 2), (std::array<int, 3>{255, 255, 255})) << "the star is not chosen";
    EXPECT_EQ(at(-7, -1.5f), (std::array<int, 3>{255, 255, 255})) << "nor the line";
}

TEST(SnapshotTest, AnAreaOrSizeThatCannotBeDrawnIsOneErrorAndNoPicture) {
    testing::Harness h;
    Renderer& renderer = h.world().system<Renderer>();
    for (const Snapshot& what :
         {Snapshot{{0, 0, 0, 4}, 100}, Snapshot{{0, 0, 4, 4}, 0},
          Snapshot{{0, 0, 4, 4}, Renderer::kMaxSnapshotSide + 1}, Snapshot{{0, 0, 1, 100}, 100}}) {
        LogCapture log;
        EXPECT_FALSE(renderer.snapshot(h.world(), what));
        EXPECT_EQ(log.count("snapshot", LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace toy::test
