#include <cmath>

#include "toy/scene/transform.h"
#include "toy/ui/ui_layout.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

void expectNear(Vec2 got, Vec2 want, const std::string& what, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// The minigame frame's home button: anchored at a top corner of a canvas scaled to
// 1920x1080, placed at an anchored position and scaled. Where its centre lands on the
// screen, and in the world through the Main Camera, for two window sizes.
TEST(LayoutTest, HomeButtonCornersLandWhereTheFrameExpects) {
    struct Case {
        int width, height;
        Vec2 anchor, position;
        float scale;
        Vec2 screenCentre;
        float screenSide;
    };
    const Case cases[] = {
        // Landscape scenes, scale 2.4.
        {1920, 1080, {0, 1}, {277, -531}, 2.4f, {277, 549}, 240},
        {1920, 1080, {1, 1}, {-277, -531}, 2.4f, {1643, 549}, 240},
        {1280, 720, {0, 1}, {277, -531}, 2.4f, {184.667f, 366}, 160},
        {1280, 720, {1, 1}, {-277, -531}, 2.4f, {1095.333f, 366}, 160},
        // Portrait scenes' numbers, scale 1.3671.
        {1920, 1080, {0, 1}, {134, -340}, 1.3671f, {134, 740}, 136.71f},
        {1920, 1080, {1, 1}, {-138, -340}, 1.3671f, {1782, 740}, 136.71f},
        {1280, 720, {0, 1}, {134, -340}, 1.3671f, {89.333f, 493.333f}, 91.14f},
        {1280, 720, {1, 1}, {-138, -340}, 1.3671f, {1188, 493.333f}, 91.14f},
    };
    for (const auto mode : {CanvasRenderMode::Overlay, CanvasRenderMode::Camera}) {
        for (const Case& c : cases) {
            const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " anchor " +
                                     std::to_string(int(c.anchor.x)) + " " +
                                     (mode == CanvasRenderMode::Camera ? "camera" : "overlay");
            testing::Harness h(screenOf(c.width, c.height));
            World& w = h.world();
            SceneObject* cameraObject = w.createObject("Main Camera");
            cameraObject->transform().setPosition({0, 0, -10});
            Camera* camera = cameraObject->addComponent<Camera>();
            auto* canvas = w.createObject("Canvas")->addComponent<Canvas>();
            canvas->setRenderMode(mode);
            canvas->setScaleMode(CanvasScaleMode::ScaleWithScreenSize);
            canvas->setReferenceResolution({1920, 1080});
            SceneObject* button = w.createObject("home", &canvas->transform());
            button->addComponent<UiImage>();
            // What the frame does: both anchors on the corner, then the position and the scale.
            RectLayout::setAnchors(button->transform(), c.anchor, c.anchor);
            button->transform().rect()->anchoredPosition = c.position;
            button->transform().setLocalScale({c.scale, c.scale, 0});
            h.step();

            const Rect screen = canvas->screenRect(button->transform());
            expectNear(screen.center(), c.screenCentre, what);
            EXPECT_NEAR(screen.width, c.screenSide, 0.05f) << what;
            EXPECT_NEAR(screen.height, c.screenSide, 0.05f) << what;
            expectNear(Vec2(button->transform().position()),
                       mode == CanvasRenderMode::Camera
                           ? Vec2(camera->screenToWorldPoint(Vec3(c.screenCentre, 10)))
                           : c.screenCentre,
                       what);
            EXPECT_EQ(button->transform().rect()->anchoredPosition, c.position) << what;
        }
    }
}

// The same layout on windows of other shapes: a scaler that follows the height keeps the
// height of the design; one that follows the width, its width.
TEST(LayoutTest, ScalerFitsTheReferenceResolutionToTheWindow) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1},  {1280, 720, 0.5f, 2.0f / 3},        {2400, 1080, 1, 1},
        {2400, 1080, 0, 1.25f}, {960, 1080, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        testing::Harness h(screenOf(c.width, c.height));
        auto* canvas = h.world().createObject("Canvas")->addComponent<Canvas>();
        canvas->setScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas->setMatchWidthOrHeight(c.match);
        h.step();
        EXPECT_NEAR(canvas->pixelScale(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        expectNear(canvas->size(), Vec2(c.width, c.height) / c.scale, "canvas size");
    }
}

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, ACameraCanvasWithoutACameraLaysOutAsAnOverlay) {
    Canvas* c = canvas("Frame", CanvasRenderMode::Camera);
    UiImage* corner = image("corner", c->transform(), {{0, 1}, {0, 1}, {50, -50}});
    h.step(3);
    EXPECT_EQ(Vec2(corner->transform().position()), Vec2(50, 670));
    EXPECT_EQ(h.log().count("'Frame' has no camera", LogLevel::Warning), 1);
    // Once the Main Camera is there, the canvas goes through it.
    mainCamera();
    h.step();
    EXPECT_NE(c->targetCamera(), nullptr);
    EXPECT_NEAR(corner->transform().position().x, (50 - 640) / 72.0f, 1e-4f);
}

TEST_F(RectLayoutTest, StretchedElementsFollowTheWindow) {
    Canvas* c = canvas();
    // A bar along the bottom edge, 20 units in from each side, 50 high.
    UiImage* bar = image("bar", c->transform(), {{0, 0}, {1, 0}, {0, 10}, {-40, 50}, {0.5f, 0}});
    h.step();
    EXPECT_EQ(screenRect(bar->transform()), (Rect{20, 10, 1240, 50}));
    world().screen() = {800, 600};
    h.step();
    EXPECT_EQ(screenRect(bar->transform()), (Rect{20, 10, 760, 50}));
    // A child pinned to the bar's top right corner moves with it.
    UiImage* badge = image("badge", bar->transform(), {{1, 1}, {1, 1}, {-5, -5}, {10, 10}, {1, 1}});
    h.step();
    EXPECT_EQ(screenRect(badge->transform()), (Rect{765, 45, 10, 10}));
}

// The transform and the rect data stay in step whichever one the code changes.
TEST_F(RectLayoutTest, TransformAndRectDataStayInStep) {
    Canvas* c = canvas();
    SceneObject* panel = element("panel", c->transform(), {{0, 1}, {0, 1}, {100, -100}, {200, 100}});
    Transform& t = panel->transform();
    h.step();
    EXPECT_EQ(Vec2(t.position()), Vec2(100, 620));

    // Moving the transform (as a position tween does) moves the anchored position along.
    t.setPosition({300, 500, 0});
    h.step();
    EXPECT_EQ(t.rect()->anchoredPosition, Vec2(300, -220));
    EXPECT_EQ(Vec2(t.position()), Vec2(300, 500));

    // Writing the rect data (as an anchored-position tween does) moves the transform at the next pass.
    t.rect()->anchoredPosition = {50, -50};
    h.step();
    EXPECT_EQ(Vec2(t.position()), Vec2(50, 670));

    // The setters apply at once; new anchors keep the anchored position.
    RectLayout::setAnchors(t, {1, 1}, {1, 1});
    EXPECT_EQ(Vec2(t.position()), Vec2(1330, 670));
    RectLayout::setAnchoredPosition(t, {-10, -10});
    EXPECT_EQ(Vec2(t.position()), Vec2(1270, 710));

    // Moving to another parent, keeping the world position, gives the position under the new one.
    SceneObject* other = element("other", c->transform(), {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0}});
    t.setParent(&other->transform(), true);
    h.step();
    EXPECT_EQ(Vec2(t.position()), Vec2(1270, 710));
    EXPECT_EQ(t.rect()->anchoredPosition, Vec2(870, 310));
}

// A pooled element cloned and put at a world position before any layout pass keeps it.
TEST_F(RectLayoutTest, CloneMovedRightAwayKeepsItsPlace) {
    Canvas* c = canvas();
    UiImage* source = image("bubble", c->transform(), {{0, 0}, {0, 0}, {100, 100}, {80, 40}});
    h.step();
    SceneObject* clone = world().instantiate(source->object(), &c->transform());
    clone->transform().setPosition({600, 300, 0});
    h.step();
    EXPECT_EQ(Vec2(clone->transform().position()), Vec2(600, 300));
    EXPECT_EQ(clone->transform().rect()->anchoredPosition, Vec2(600, 300));
    EXPECT_EQ(Vec2(source->transform().position()), Vec2(100, 100));
}

TEST_F(RectLayoutTest, DestroyedElementsAreForgotten) {
    Canvas* c = canvas();
    for (int i = 0; i < 10; ++i) image("item" + std::to_string(i), c->transform());
    h.step();
    UiLayout& layout = world().system<UiLayout>();
    const size_t tracked = layout.trackedCount();
    world().destroy(&c->object());
    h.step(130);
    EXPECT_LT(layout.trackedCount(), tracked - 9);
}

}  // namespace
}  // namespace toy::test
