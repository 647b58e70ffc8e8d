#include <cstdio>
#include <filesystem>

#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/scene_manager.h"
#include "toy/ui/input_field.h"
#include "toy/ui/rect_mask.h"
#include "toy/ui/scroll_view.h"
#include "toy/ui/ui_text.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

// Compares red, green and blue separately and ignores alpha; a channel may differ by the tolerance
// itself. The hex string must parse, because the result is dereferenced unchecked.
bool near(const Image& image, int x, int y, const char* hex, int tolerance = 16) {
    const Rgba8 want = Rgba8::from(*Color::fromHex(hex));
    const uint8_t* p = image.pixel(x, y);
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

std::string temporary(const std::string& name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// A 64x32 screen: a red square half outside a masked window, a blue label-free bar across
// the whole window. Both canvas kinds must cut the square at the window's edge.
class MaskDrawingTest : public UiTest {
protected:
    // The base fixture builds the world first, so the renderer can be fetched here and given a
    // surface of the same size as the screen.
    MaskDrawingTest() : UiTest(64, 32) { renderer().setBackend(SdlBackend::openSurface(64, 32)); }
    Renderer& renderer() { return world().system<Renderer>(); }

    Image drawWith(CanvasRenderMode mode) {
        Camera* camera = mainCamera(16);
        camera->setBackgroundColor(*Color::fromHex("#000000"));
        Canvas* c = canvas("Canvas", mode);
        SceneObject* window = element("window", c->transform(), {.size = {32, 16}});
        window->addComponent<RectMask>();
        // The centred window spans x 16 to 48. The square's centre is at 32 + 16 = 48, so it spans
        // 40 to 56: x 44 lies in both, while x 52 lies in the square but outside the window.
        image("square", window->transform(), {.anchoredPosition = {16, 0}, .size = {16, 16}})
            ->setColor(*Color::fromHex("#FF0000"));
        h.step();
        // A failed capture becomes a 1x1 image, which the tests' width assertion stops before they
        // read pixels beyond it.
        return renderer().capture(world()).value_or(Image(1, 1));
    }
};

TEST_F(MaskDrawingTest, OverlayCutsTheSquareAtTheWindow) {
    const Image frame = drawWith(CanvasRenderMode::Overlay);
    ASSERT_EQ(frame.width(), 64);
    EXPECT_TRUE(near(frame, 44, 16, "#FF0000")) << "inside the window";
    EXPECT_TRUE(near(frame, 52, 16, "#000000")) << "cut off";
}

TEST_F(MaskDrawingTest, CameraCanvasCutsTheSquareAtTheWindow) {
    const Image frame = drawWith(CanvasRenderMode::Camera);
    ASSERT_EQ(frame.width(), 64);
    EXPECT_TRUE(near(frame, 44, 16, "#FF0000")) << "inside the window";
    EXPECT_TRUE(near(frame, 52, 16, "#000000")) << "cut off";
}

// An icon popping in (grown from nothing over a few frames, as a scale tween grows it)
// must come to rest looking as the same icon drawn at rest from the start: not drawn from
// pixels made on the way for a smaller size, stretched up.
Image poppedIn(const std::vector<float>& scales) {
    testing::Harness h(screenOf(160, 120));
    World& w = h.world();
    w.system<Renderer>().setBackend(SdlBackend::openSurface(160, 120));
    SceneObject* root = w.createObject("Canvas");
    root->addComponent<Canvas>()->setRenderMode(CanvasRenderMode::Overlay);
    SceneObject* icon = w.createObject("icon", &root->transform());
    icon->transform().makeRect().sizeDelta = {90, 80};
    Shape shape;
    shape.kind = ShapeKind::RoundedRectangle;
    shape.fill = *Color::fromHex("#FF5C8A");
    shape.outline = Color::white();
    shape.outlineWidth = 6;
    shape.cornerRadius = 20;
    icon->addComponent<UiImage>()->setSprite(Sprite::fromShape(shape));
    SceneObject* label = w.createObject("label", &icon->transform());
    RectData& labelRect = label->transform().makeRect();
    labelRect.anchoredPosition = {0, -30};
    labelRect.sizeDelta = {90, 24};
    auto* text = label->addComponent<UiText>();
    text->setText("Salon");
    text->setFontSize(18);
    for (float scale : scales) {
        icon->transform().setLocalScale(Vec3(scale, scale, 1));
        h.step();
    }
    return w.system<Renderer>().capture(w).value_or(Image(1, 1));
}

TEST(PopInDrawingTest, AnIconThatPoppedInRestsAsOneDrawnAtRest) {
    const Image atRest = poppedIn({1, 1});
    const Image popped = poppedIn({0, 0, 0.04f, 0.2f, 0.45f, 0.66f, 0.8f, 0.88f, 0.93f, 0.97f, 1, 1, 1});
    EXPECT_EQ(popped.bytes(), atRest.bytes());
    EXPECT_NE(poppedIn({0.8f, 0.8f}).bytes(), atRest.bytes()) << "the icon is drawn at all";
}

// The example scene, drawn at half the reference resolution (0.5 screen pixels a canvas
// unit), played as a child would: press the button, type a name, drag the list.
TEST(ExampleSceneTest, ShowsAndWorksTheButtonTheFieldAndTheList) {
    testing::Harness h(screenOf(960, 540));
    World& w = h.world();
    w.system<Renderer>().setBackend(SdlBackend::openSurface(960, 540));
    ASSERT_TRUE(h.loadScene("examples/ui"));
    EXPECT_EQ(h.log().count("", LogLevel::Warning), 0);
    h.step(2);
    // The canvas origin is the screen centre and y is flipped for image rows: the button point
    // (-630, 170) becomes pixel (165, 185).
    auto toImage = [](float x, float y) { return glm::ivec2(int(480 + x / 2), int(270 - y / 2)); };
    const auto frame = w.system<Renderer>().capture(w);
    ASSERT_TRUE(frame);
    frame->savePng(temporary("toy_ui_example.png"));
    std::printf("example scene frame in %s\n", temporary("toy_ui_example.png").c_str());
    // Reads the still frame captured above, so later taps and drags cannot affect these checks.
    auto at = [&](Vec2 canvas, const char* hex) {
        const glm::ivec2 p = toImage(canvas.x, canvas.y);
        return near(*frame, p.x, p.y, hex);
    };
    EXPECT_TRUE(at({-630, 170}, "#FF5C8A")) << "button";
    EXPECT_TRUE(at({-450, -150}, "#FFFFFF") || at({-700, -150}, "#FFFFFF")) << "input field";
    EXPECT_TRUE(at({270, 190}, "#FF8FB1")) << "first row";
    EXPECT_TRUE(at({270, -375}, "#8E9BFF")) << "sixth row, inside the window";
    EXPECT_TRUE(at({270, -420}, "#BFE6FF")) << "sixth row, cut off below the window";
    // The world under the camera canvas: the sun at (-7, -3.6), 54 pixels a unit.
    ASSERT_NE(w.findFirst<SpriteRenderer>(), nullptr);
    EXPECT_TRUE(near(*frame, 480 - 378, 270 + 194, "#FFD700")) << "world sprite";

    auto* status = w.findObject("Status")->getComponent<UiText>();
    // Taps use y upwards, so the button's canvas height of 170 is +85 here but -85 in the image.
    h.tap({480 - 225, 270 + 85});
    EXPECT_EQ(status->text(), "Hello, friend!");

    auto* field = w.findObject("NameField")->getComponent<InputField>();
    h.tap({480 - 225, 270 - 75});
    w.input().typeText("Ana");
    h.step();
    EXPECT_EQ(field->text(), "Ana");
    EXPECT_EQ(w.findObject("NameText")->getComponent<UiText>()->text(), "Ana");
    // The lookup by name passes over inactive objects, so null means hidden.
    EXPECT_EQ(w.findObject("NamePlaceholder"), nullptr) << "the placeholder hides";

    auto* list = w.findObject("List")->getComponent<ScrollView>();
    // Dragging up 200 pixels is 400 canvas units at this scale. The extra second lets any
    // remaining movement play out, and the bounds accept a range around 400 rather than an exact
    // value.
    h.drag(0, {705, 200}, {705, 400}, 0.5f);
    h.stepFor(1);
    EXPECT_GT(list->contentPosition().y, 300);
    EXPECT_LE(list->contentPosition().y, 600);
    h.step();
    ASSERT_TRUE(w.system<Renderer>().screenshot(w, temporary("toy_ui_example_played.png")));
}

}  // namespace
}  // namespace toy::test
