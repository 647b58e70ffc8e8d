/*
 * Plays one visit to the decorating scene through the camera: a nail painted with the crayon, two
 * strokes on the phone case, then a sticker dragged from the strip onto the case. The nail's
 * stroke is checked first as a line under the finger and then as paint in the nail's picture. The
 * taps must keep their order, since one opens the buttons that the next one needs. The helpers
 * convert between object names, world points, screen points and picture pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/decorate/decorate_controller.h"
#include "minigames/decorate/nail_stickers.h"
#include "toy/physics/box_collider2d.h"
#include "toy/render/camera.h"
#include "toy/render/line_renderer.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace decorate_test {
namespace {

// The real decorating scene, played through the camera as a child would.
class DecorateScenario : public ::testing::Test {
protected:
    DecorateScenario() {
        EXPECT_TRUE(h.loadScene("MgDecorate"));
        h.stepFor(0.5f);
    }

    toy::SceneObject& object(const std::string& name) {
        toy::SceneObject* o = h.world().findObject(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    toy::Vec2 worldOf(const std::string& name) {
        const toy::Vec3 p = object(name).transform().position();
        return {p.x, p.y};
    }
    // Needs a main camera, so it can be called only once the scene is loaded.
    static toy::Vec2 screenOf(toy::Vec2 world) {
        const toy::Vec3 p = toy::Camera::main()->worldToScreenPoint({world, 0});
        return {p.x, p.y};
    }
    void tap(const std::string& name) {
        h.tap(screenOf(worldOf(name)));
        h.stepFor(0.2f);
    }
    // The surface's box in the world: centre +- half its collider.
    bool onSurface(const std::string& surface, toy::Vec2 p, float margin = 0) {
        // With a collider of 2 by 3 the half size is 1 by 1.5, and the edge itself counts as on
        // the surface; a positive margin widens the box on every side.
        const toy::Vec2 half = object(surface).getComponent<toy::BoxCollider2D>()->size() / 2.0f + margin;
        const toy::Vec2 d = glm::abs(p - worldOf(surface));
        return d.x <= half.x && d.y <= half.y;
    }

    // The colour of a surface's picture under a world point.
    toy::Color colourOf(const std::string& surface, toy::Vec2 p) {
        const auto* look = object(surface).getComponent<toy::SpriteRenderer>();
        const toy::Image& picture = look->sprite()->texture()->image();
        // The offset from the centre becomes 0 to 1 across the sprite, and y is turned over below
        // because picture rows run from the top. In a picture 144 wide the centre gives 0.5, pixel
        // 72; the right edge gives 1, pixel 144, which the clamp brings back to 143.
        const toy::Vec2 at = (p - worldOf(surface)) / look->sprite()->size() + 0.5f;
        return picture.at(std::clamp(int(at.x * float(picture.width())), 0, picture.width() - 1),
                          std::clamp(int((1 - at.y) * float(picture.height())), 0, picture.height() - 1));
    }

    toy::testing::Harness h;
};

TEST_F(DecorateScenario, PaintANailInBlueThenStickAStarOnThePhoneCase) {
    tap("BtnCrayon");
    tap("CrayonColors4");
    const toy::Vec2 nail = worldOf("Nail3");
    const toy::Vec2 from = nail + toy::Vec2(-0.3f, -0.5f), to = nail + toy::Vec2(0.3f, 0.5f);
    // A drag of half a second, one move a frame; the stroke is a line while the finger is down.
    h.touchDown(0, screenOf(from));
    h.step();
    for (int i = 1; i <= 30; ++i) {
        h.touchMove(0, screenOf(from + (to - from) * (float(i) / 30)));
        h.step();
    }

    const std::vector<toy::Transform*>& strokes = object("Strokes").transform().children();
    ASSERT_EQ(strokes.size(), 1u);
    auto* line = strokes[0]->object().getComponent<toy::LineRenderer>();
    const toy::Color blue = line->colorGradient().evaluate(0.5f);
    EXPECT_GT(blue.b, 0.8f);
    EXPECT_LT(blue.r, 0.3f);
    EXPECT_GT(line->positionCount(), 10) << "one point a frame along the drag";
    const toy::Vec2 along = glm::normalize(to - from);
    for (const toy::Vec3& p : line->worldPositions()) {
        const toy::Vec2 q(p.x, p.y);
        EXPECT_TRUE(onSurface("Nail3", q)) << q.x << "," << q.y;
        // Taking away the part of the offset that runs along the drag leaves the distance from the
        // path. The drag is (0.6, 1), so a point offset by (0.3, 0.5) lies on it and leaves 0.
        const toy::Vec2 off = (q - from) - along * glm::dot(q - from, along);
        EXPECT_LT(glm::length(off), 0.05f) << "under the finger's path";
    }
    EXPECT_LT(line->sortingOrder(), object("Sheet").getComponent<toy::SpriteRenderer>()->sortingOrder());

    // Lifted, it is baked into the nail's picture: blue along the path, the rest still white.
    h.touchUp(0, screenOf(to));
    h.step();
    EXPECT_TRUE(object("Strokes").transform().children().empty());
    // The path runs through the nail's centre, so paint must be there; the other spot lies about
    // 0.55 units to the side of the path.
    const toy::Color painted = colourOf("Nail3", nail),
                     clean = colourOf("Nail3", nail + toy::Vec2(0.4f, -0.4f));
    EXPECT_GT(painted.b, 0.8f);
    EXPECT_LT(painted.r, 0.3f);
    EXPECT_EQ(clean, toy::Color::white());
    EXPECT_EQ(colourOf("Nail2", worldOf("Nail2")), toy::Color::white()) << "the other nails are not painted";

    // Each further stroke on the case only paints its picture (it is not made again each time).
    const toy::Vec2 onCase = worldOf("PhoneCase");
    h.drag(0, screenOf(onCase), screenOf(onCase + toy::Vec2(0.5f, 0.5f)), 0.2f);
    h.step();
    // Taken after the first stroke on the case, because that first bake may put a new picture in
    // place; from then on the same texture is painted, and one stroke raises its version by
    // exactly one.
    const toy::Texture& casePicture =
        *object("PhoneCase").getComponent<toy::SpriteRenderer>()->sprite()->texture();
    const uint64_t version = casePicture.version();
    h.drag(0, screenOf(onCase), screenOf(onCase + toy::Vec2(-0.5f, 0.5f)), 0.2f);
    h.step();
    EXPECT_EQ(casePicture.version(), version + 1);

    tap("BackTab");
    tap("BtnStickers");
    const toy::Vec2 slot = worldOf("Slot0");
    const toy::Vec2 caseSpot = worldOf("PhoneCase") + toy::Vec2(0.5f, -1);
    h.drag(0, screenOf(slot), screenOf(caseSpot), 0.8f);
    h.stepFor(0.5f);

    const std::vector<toy::Transform*>& stuck = object("StickersOnSurface").transform().children();
    ASSERT_EQ(stuck.size(), 1u);
    toy::SceneObject& star = stuck[0]->object();
    EXPECT_TRUE(star.activeInHierarchy());
    const toy::Vec2 at(star.transform().position().x, star.transform().position().y);
    EXPECT_NEAR(glm::distance(at, caseSpot), 0, 0.01f) << "where the finger let go";
    EXPECT_TRUE(onSurface("PhoneCase", at));
    auto* look = star.getComponent<toy::SpriteRenderer>();
    EXPECT_EQ(look->sortingLayerName(), "Back");
    EXPECT_GT(look->sortingOrder(), object("Sheet").getComponent<toy::SpriteRenderer>()->sortingOrder())
        << "drawn over the sheet";
    EXPECT_NEAR(star.transform().lossyScale().x, 1, 0.01f) << "at its full size";
    EXPECT_EQ(star.getComponent<NailStickers>()->whoIm, 0);

    bool refilled = false;
    // The dragged star now hangs under StickersOnSurface, so a sticker found here with position 0
    // is a new one.
    for (toy::Transform* t : object("StickerContent").transform().children())
        if (auto* s = t->object().getComponent<NailStickers>(); s && s->position == 0) refilled = true;
    EXPECT_TRUE(refilled) << "a fresh star waits in the first slot";
    // Covers the whole visit and not just the sticker: the real content must raise no warning at
    // any step.
    EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace decorate_test
