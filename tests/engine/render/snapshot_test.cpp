#include <gtest/gtest.h>

#include <map>

#include "demo_scene.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"

namespace toy::test {
namespace {

// 14 x 8 units around the origin at the frame's 27 pixels a unit: the frame's pixels from
// (51, 27), whole pixels apart, with margins of the frame on every side.
Snapshot middleOfTheDemo() {
    Snapshot what;
    what.area = {-7, -4, 14, 8};
    what.width = 378;
    what.background = kDemoSky;
    return what;
}

// Shapes across each edge of that area, upright and turned, at places that are not whole
// pixels: in the picture their outer corners lie left of or above its first pixel.
void addShapesAcrossTheEdges(World& world) {
    const nlohmann::json card = {{"shape", "roundedRectangle"}, {"size", {1.3, 0.9}},  {"fill", "#FF7043"},
                                 {"outline", "#3E2723"},        {"outlineWidth", 0.1}, {"radius", 0.2}};
    const Vec3 across[] = {{-7.13f, 0.31f, 0}, {7.07f, -0.52f, 0}, {1.91f, 4.09f, 0}, {-2.37f, -3.96f, 0}};
    for (const Vec3& at : across) {
        demoShape(world, card, at);
        demoShape(world, card, at + Vec3(0, 1.2f, 0))->transform().setLocalEulerAngles({0, 0, 23});
    }
}

TEST(SnapshotTest, DrawsWhatTheFrameShowsThereAndLeavesTheFrameAlone) {
    testing::Harness h(demoOptions());
    Renderer& renderer = h.world().system<Renderer>();
    renderer.setBackend(SdlBackend::openSurface(480, 270));
    addShapesAcrossTheEdges(h.world());
    playDemoScene(h);
    const auto before = renderer.capture(h.world());
    const auto picture = renderer.snapshot(h.world(), middleOfTheDemo());
    const auto after = renderer.capture(h.world());
    ASSERT_TRUE(before && picture && after);
    ASSERT_EQ(picture->width(), 378);
    ASSERT_EQ(picture->height(), 216);
    // Differing pixels by the picture's edge they are nearest to.
    std::map<std::string, int> differing;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            if (std::memcmp(picture->pixel(x, y), before->pixel(x + 51, y + 27), 3) == 0) continue;
            const int left = x, right = picture->width() - 1 - x, top = y, bottom = picture->height() - 1 - y;
            const int nearest = std::min({left, right, top, bottom});
            ++differing[nearest == left    ? "left"
                        : nearest == right ? "right"
                        : nearest == top   ? "top"
                                           : "bottom"];
        }
    EXPECT_TRUE(differing.empty()) << "left " << differing["left"] << ", right " << differing["right"]
                                   << ", top " << differing["top"] << ", bottom " << differing["bottom"];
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
