// Every built scene at the screen shapes the game meets (wide and 4:3 landscape, a long
// phone, a portrait tablet, a phone held upright): no caption and no touch target lies
// under the banner, under the home button or across the screen's edge, and no drawn panel
// that carries content (a card behind a caption or a button) runs under the banner or the
// home button. The rectangles are the ones drawn: a UI element's rectangle on its canvas, a
// world caption's or sprite's drawn bounds, a world button's collider, all through the
// camera as the screen shows them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/banner_strip.h"
#include "input/button_world.h"
#include "input/touch_button_extend.h"
#include "toy/physics/collider2d.h"
#include "toy/render/camera.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"
#include "toy/ui/button.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_mask.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace {

// One thing found on screen: a label for failure messages, its rectangle in screen pixels, and the
// object it came from. The object still belongs to the world, so a list of these is good only
// while its scene stays loaded.
struct Drawn {
    std::string what;
    toy::Rect rect;
    const toy::SceneObject* object;
};

// Reads the scene list from the build description, so a scene added there is covered without
// touching this test.
std::vector<std::string> builtScenes() {
    std::ifstream in(std::string(TOY_SOURCE_DIR) + "/content/build.json");
    return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

// Coordinates are cut to whole pixels, so a message can show two rectangles as touching when they
// overlap by a fraction.
std::string describe(const toy::Rect& r) {
    std::ostringstream out;
    out << "(" << int(r.x) << ", " << int(r.y) << ", " << int(r.width) << " x " << int(r.height) << ")";
    return out.str();
}

// Gives an empty rectangle when there is no overlap, and callers test just its width. Sharing an
// edge is no overlap: spans 0 to 10 and 10 to 20 have low = high = 10 and come out empty.
toy::Rect intersection(const toy::Rect& a, const toy::Rect& b) {
    const toy::Vec2 low = glm::max(a.min(), b.min()), high = glm::min(a.max(), b.max());
    if (high.x <= low.x || high.y <= low.y) return {};
    return toy::Rect::fromMinMax(low, high);
}

// An object counts as under itself, since the walk starts at its own transform. The home button
// check relies on that to leave out the button as well as its children.
bool under(const toy::SceneObject& o, const toy::SceneObject& ancestor) {
    for (const toy::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

// Collects from the loaded world what the test compares: captions and touch targets, the panels
// behind them, and the home button. UI elements go through their canvas and world objects through
// the main camera, so all rectangles end up in the same screen pixels.
class ScreenLayout {
public:
    explicit ScreenLayout(toy::World& world) : world_(world) {}

    // A UI element as drawn: its rectangle, cut by any mask above it (none when masked away).
    std::optional<toy::Rect> uiRect(const toy::Transform& element) {
        toy::Canvas* canvas = toy::Canvas::of(element);
        if (!canvas) return std::nullopt;
        // Brings the canvas up to date before its rectangles are read.
        canvas->refresh();
        toy::Rect rect = canvas->screenRect(element);
        // The walk starts at the parent, so a mask cuts what lies beneath it and not its own
        // element. Nested masks each cut the rectangle further.
        for (const toy::Transform* t = element.parent(); t; t = t->parent())
            if (t->object().getComponent<toy::RectMask>()) {
                rect = intersection(rect, canvas->screenRect(*t));
                if (rect.width <= 0) return std::nullopt;
            }
        return rect;
    }
    std::optional<toy::Rect> worldRect(toy::Vec3 low, toy::Vec3 high) {
        const toy::Camera* camera = toy::Camera::main();
        if (!camera) return std::nullopt;
        const toy::Vec3 a = camera->worldToScreenPoint(low), b = camera->worldToScreenPoint(high);
        // The corners are sorted again after projection, because a camera may turn low and high
        // round on the screen.
        return toy::Rect::fromMinMax(glm::min(toy::Vec2(a), toy::Vec2(b)),
                                     glm::max(toy::Vec2(a), toy::Vec2(b)));
    }

    std::vector<Drawn> captionsAndTargets() {
        std::vector<Drawn> out;
        world_.forEachObject(false, [&](toy::SceneObject& o) {
            if (!o.activeInHierarchy() || o.path().starts_with("[AdScreen]")) return true;
            const auto add = [&](const char* kind, std::optional<toy::Rect> rect) {
                // Missing and empty rectangles are dropped here, so each kind below can pass its
                // result on unchecked.
                if (rect && rect->width > 0 && rect->height > 0)
                    out.push_back({std::string(kind) + " " + o.path(), *rect, &o});
            };
            if (auto* text = o.getComponent<toy::UiText>(); text && text->enabled() && !text->text().empty())
                add("text", uiRect(o.transform()));
            if (auto* button = o.getComponent<toy::Button>(); button && button->enabled()) {
                auto* image = o.getComponent<toy::UiImage>();
                // A button whose image is disabled is left out, as when the frame's home button
                // gives way to the scene's own. A button with no image at all still counts.
                if (!image || image->enabled()) add("button", uiRect(o.transform()));
            }
            if (auto* label = o.getComponent<toy::TextLabel>();
                label && label->enabled() && !label->text().empty()) {
                const toy::Bounds b = label->bounds();
                add("caption", worldRect(b.min(), b.max()));
            }
            // A world button is measured by its collider, the area that takes the touch, and not
            // by its picture.
            if (o.getComponent<ButtonWorld>() || o.getComponent<TouchButtonExtend>())
                if (auto* collider = o.getComponent<toy::Collider2D>(); collider && collider->enabled()) {
                    const toy::Bounds2D b = collider->bounds();
                    add("world button", worldRect(toy::Vec3(b.min, 0), toy::Vec3(b.max, 0)));
                }
            return true;
        });
        return out;
    }

    // Drawn panels that carry content: a sprite or UI image lying wholly on the screen with a
    // caption or touch target centred inside it. Pictures that run past the screen's edges
    // are scenery (walls, floors, bands), not panels.
    std::vector<Drawn> panels(const toy::Rect& screen, const std::vector<Drawn>& content,
                              const toy::SceneObject* home) {
        std::vector<Drawn> out;
        world_.forEachObject(false, [&](toy::SceneObject& o) {
            if (!o.activeInHierarchy() || o.path().starts_with("[AdScreen]")) return true;
            std::optional<toy::Rect> rect;
            if (auto* sprite = o.getComponent<toy::SpriteRenderer>();
                sprite && sprite->enabled() && sprite->sprite() && sprite->color().a > 0) {
                const toy::Bounds b = sprite->bounds();
                rect = worldRect(b.min(), b.max());
            } else if (auto* image = o.getComponent<toy::UiImage>();
                       image && image->enabled() && image->color().a > 0) {
                rect = uiRect(o.transform());
            }
            if (!rect || rect->width <= 0 || rect->height <= 0) return true;
            const toy::Rect seen = intersection(*rect, screen);
            // One pixel of slack absorbs rounding. A 300 pixel panel starting at x = -0.5 shows
            // 299.5 and is kept; starting at -20 it shows 280 and is passed over.
            if (seen.width < rect->width - 1 || seen.height < rect->height - 1) return true;
            for (const Drawn& d : content) {
                const toy::Vec2 centre = d.rect.min() + toy::Vec2(d.rect.width, d.rect.height) * 0.5f;
                // The centre is tested as a half-pixel square. An object does not make itself a
                // panel, and neither does content of the home button: the button's own backing
                // would otherwise be reported as lying under it.
                if (d.object != &o && !(home && under(*d.object, *home)) &&
                    intersection(*rect, {centre.x, centre.y, 0.5f, 0.5f}).width > 0) {
                    out.push_back({"panel " + o.path() + " (holding " + d.what + ")", *rect, &o});
                    // One piece of content is enough; going on would list the same panel several
                    // times.
                    break;
                }
            }
            return true;
        });
        return out;
    }

    std::optional<Drawn> homeButton() {
        // Takes the first match among the visible targets, so a home button that is hidden or has
        // its image disabled is not found.
        for (const Drawn& d : captionsAndTargets())
            if (d.object->name() == "scene-home-btn") return d;
        return std::nullopt;
    }

private:
    toy::World& world_;
};

struct ScreenShape {
    int width, height;
};

TEST(ScreenLayoutTest, NoCaptionOrTouchTargetUnderTheBannerTheHomeButtonOrAcrossTheEdge) {
    for (const ScreenShape shape : {ScreenShape{1280, 720}, ScreenShape{1024, 768}, ScreenShape{2340, 1080},
                                    ScreenShape{800, 1280}, ScreenShape{1080, 1920}}) {
        toy::testing::Harness h({.screenWidth = shape.width, .screenHeight = shape.height});
        toy::World& world = h.world();
        // Each screen shape starts a run of its own through the intro, which must reach the menu
        // within nine seconds. The scenes are then loaded one after another in that same run.
        ASSERT_TRUE(h.loadScene("Intro"));
        h.stepFor(9);
        ASSERT_EQ(world.scenes().activeSceneName(), "MainMenu");
        const toy::Rect screen{0, 0, float(shape.width), float(shape.height)};
        for (const std::string& scene : builtScenes()) {
            if (scene == "Intro") continue;
            SCOPED_TRACE(scene + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            ASSERT_TRUE(h.loadScene(scene));
            h.stepFor(2.5f);
            const std::optional<toy::Rect> banner = BannerStrip::topBannerRect(world);
            // Fatal, because the rectangle is read without a check below.
            ASSERT_TRUE(banner) << "the banner is up";
            ScreenLayout layout(world);
            const std::optional<Drawn> home = layout.homeButton();
            const std::vector<Drawn> content = layout.captionsAndTargets();
            const auto clearOfBannerAndHome = [&](const Drawn& d) {
                EXPECT_FALSE(intersection(d.rect, *banner).width > 0)
                    << d.what << " " << describe(d.rect) << " under the banner " << describe(*banner);
                // Without a home button this part is skipped, and the button's own parts are not
                // compared with it.
                if (home && !under(*d.object, *home->object)) {
                    EXPECT_FALSE(intersection(d.rect, home->rect).width > 0)
                        << d.what << " " << describe(d.rect) << " under the home button "
                        << describe(home->rect);
                }
            };
            for (const Drawn& d : layout.panels(screen, content, home ? home->object : nullptr))
                clearOfBannerAndHome(d);
            for (const Drawn& d : content) {
                const toy::Rect seen = intersection(d.rect, screen);
                // Content wholly off the screen is skipped, but a cut one fails below. On a 1280
                // pixel wide screen, a caption from 1300 to 1400 is ignored, while one from 1200
                // to 1300 shows 80 of its 100 pixels and needs at least 99.
                if (seen.width <= 0) continue;  // elsewhere in a wider world
                clearOfBannerAndHome(d);
                EXPECT_TRUE(seen.width >= d.rect.width - 1 && seen.height >= d.rect.height - 1)
                    << d.what << " " << describe(d.rect) << " across the screen's edge";
            }
        }
    }
}

}  // namespace
