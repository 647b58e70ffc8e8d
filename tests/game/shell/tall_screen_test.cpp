// The game on a screen held upright, as the child sees it: the menu's icons fill the height
// below the banner (big, apart, every one whole and launching its game), and above and below
// a minigame's play area the screen goes on in the colour of the play area's edge beside it,
// so the play area never looks like a box pasted on a plain sheet. The strips are judged on
// the drawn frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "ads/banner_strip.h"
#include "ads/interstitial.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/render/camera.h"
#include "toy/render/image.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"

namespace {

struct Shape {
    int width, height;
};
constexpr Shape kTallShapes[] = {{800, 1280}, {1080, 1920}};

std::string named(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

std::vector<std::string> minigames() {
    std::ifstream in(std::string(TOY_SOURCE_DIR) + "/content/build.json");
    std::vector<std::string> out;
    for (const std::string& scene : nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>())
        if (scene.starts_with("Mg")) out.push_back(scene);
    return out;
}

toy::Rect screenRect(const toy::Transform& element) {
    toy::Canvas* canvas = toy::Canvas::of(element);
    if (!canvas) return {};
    canvas->refresh();
    return canvas->screenRect(element);
}

toy::Rect unite(const toy::Rect& a, const toy::Rect& b) {
    return toy::Rect::fromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

bool overlap(const toy::Rect& a, const toy::Rect& b) {
    return std::min(a.max().x, b.max().x) > std::max(a.min().x, b.min().x) &&
           std::min(a.max().y, b.max().y) > std::max(a.min().y, b.min().y);
}

TEST(TallScreenTest, MenuIconsFillTheHeightBelowTheBannerAndLaunchTheirGames) {
    for (const Shape shape : kTallShapes) {
        SCOPED_TRACE(named(shape));
        toy::testing::Harness h({.screenWidth = shape.width, .screenHeight = shape.height});
        // The first visit: its demonstration runs and is over.
        ASSERT_TRUE(h.loadScene("Intro"));
        h.stepFor(9);
        ASSERT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
        h.stepFor(8);
        const std::optional<toy::Rect> banner = BannerStrip::topBannerRect(h.world());
        ASSERT_TRUE(banner) << "the banner is up";
        const toy::Rect window = screenRect(h.object("IconsView").transform());
        std::vector<toy::Rect> icons;
        toy::Rect all{};
        for (toy::Transform* icon : h.object("IconsGrid").transform().children()) {
            const toy::Rect box = screenRect(*icon);
            const std::string& name = icon->object().name();
            EXPECT_GE(box.width, 0.2f * float(shape.width)) << name << " big enough to see";
            EXPECT_TRUE(box.min().x >= window.min().x - 1 && box.max().x <= window.max().x + 1 &&
                        box.min().y >= window.min().y - 1 && box.max().y <= window.max().y + 1)
                << name << " whole in the icon window";
            for (const toy::Rect& other : icons) EXPECT_FALSE(overlap(box, other)) << name;
            // The caption hangs below the icon: it counts for the height the grid spreads over.
            toy::Rect withCaption = box;
            for (toy::Transform* part : icon->children()) withCaption = unite(withCaption, screenRect(*part));
            all = icons.empty() ? withCaption : unite(all, withCaption);
            icons.push_back(box);
        }
        ASSERT_EQ(icons.size(), 9u);
        const float below = banner->y;  // from the banner's lower edge down to the bottom of the screen
        EXPECT_GE(all.height, 0.65f * below) << "the icons spread over the height";
        EXPECT_FALSE(h.object("ScrollCue/Arrow").activeSelf()) << "nothing waits below";
        EXPECT_EQ(h.world().prefs().getInt("ScrolledMenu", 0), 1) << "the demonstration ran";

        // The last icon, at the bottom right, opens its game.
        const toy::Transform& last = *h.object("IconsGrid").transform().children().back();
        const std::string wanted = "Mg" + last.object().name().substr(std::string("icon-Mg-").size());
        h.tap(screenRect(last).center());
        h.stepFor(4);
        EXPECT_EQ(h.world().scenes().activeSceneName(), wanted);
    }
}

// A row across the whole play area in one colour (a wall's or a floor's edge), if it is one.
std::optional<uint32_t> wallRow(const toy::Image& image, int y) {
    std::map<uint32_t, int> counts;
    for (int x = 0; x < image.width(); ++x) {
        const uint8_t* p = image.pixel(x, y);
        ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (most->second < image.width() * 98 / 100) return std::nullopt;
    return most->first;
}

// No wall or floor of another colour than the strip's runs along the play area's edge, in
// its first sixteenth: the strip and the edge read as one surface, with no band of the
// strip's colour laid over the start of the wall. Panels, characters and buttons near the
// edge are not walls.
void expectStripContinuesEdge(const toy::Image& frame, int stripRow, int firstRow, int step, int depth,
                              const char* which) {
    const std::optional<uint32_t> strip = wallRow(frame, stripRow);
    ASSERT_TRUE(strip) << which << " strip in one colour";
    for (int i = 0; i < depth; ++i) {
        const int y = firstRow + i * step;
        const std::optional<uint32_t> row = wallRow(frame, y);
        EXPECT_FALSE(row && *row != *strip) << which << " strip #" << std::hex << *strip << " beside a wall #"
                                            << (row ? *row : 0) << std::dec << " at row " << y;
        if (row && *row != *strip) return;
    }
}

void expectSeamlessStrips(toy::testing::Harness& h, Shape shape) {
    // Drawn on a surface for this frame only: drawing every frame of the run would be slow.
    toy::Renderer& renderer = h.world().system<toy::Renderer>();
    renderer.setBackend(toy::SdlBackend::openSurface(shape.width, shape.height));
    const std::optional<toy::Image> frame = renderer.capture(h.world());
    renderer.setBackend(nullptr);
    ASSERT_TRUE(frame);
    if (const char* keep = std::getenv("TOY_KEEP_PICTURES"))
        frame->savePng(std::string(keep) + "/" + h.world().scenes().activeSceneName() + "-" + named(shape) +
                       ".png");
    const toy::Camera* camera = toy::Camera::main(h.world());
    ASSERT_TRUE(camera);
    // The view's rows in the picture, whose first row is the top of the screen.
    const toy::Rect view = camera->view().pixelRect();
    const int top = shape.height - int(std::lround(view.y + view.height));
    const int bottom = shape.height - int(std::lround(view.y)) - 1;
    ASSERT_GT(top, 0) << "a strip above the play area";
    ASSERT_LT(bottom, shape.height - 1) << "a strip below the play area";
    const int depth = (bottom - top) / 16;
    expectStripContinuesEdge(*frame, top - 1, top, 1, depth, "top");
    expectStripContinuesEdge(*frame, bottom + 1, bottom, -1, depth, "bottom");
}

TEST(TallScreenTest, StripsAboveAndBelowThePlayAreaContinueItsEdges) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const Shape shape : kTallShapes) {
        toy::testing::Harness h({.screenWidth = shape.width, .screenHeight = shape.height});
        ASSERT_TRUE(h.loadScene("Intro"));
        h.stepFor(9);
        // A full-screen ad would cover the play area and its strips.
        h.world().findFirst<Interstitial>()->timesToShow = 1 << 30;
        for (const std::string& scene : minigames()) {
            SCOPED_TRACE(scene + " at " + named(shape));
            ASSERT_TRUE(h.loadScene(scene));
            h.stepFor(2.5f);
            expectSeamlessStrips(h, shape);
        }
        // A view that changes under the strips: the dinner's griddle has a wall of its own.
        SCOPED_TRACE("MgDinner's hot cakes at " + named(shape));
        ASSERT_TRUE(h.loadScene("MgDinner"));
        h.stepFor(2.5f);
        auto& dinner = h.get<GameControllerPrincessDinner>("Dinner");
        dinner.OpenMainMenu();
        h.stepFor(1);
        dinner.OpenGame(1);
        h.stepFor(2.5f);
        ASSERT_TRUE(h.object("HotCakes").activeInHierarchy());
        expectSeamlessStrips(h, shape);
    }
}

}  // namespace
