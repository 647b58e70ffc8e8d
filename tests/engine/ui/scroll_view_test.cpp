#include "toy/ui/scroll_view.h"
#include "toy/ui/button.h"
#include "toy/ui/rect_mask.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

// A 300x300 window centred on the screen over a list 1000 high, its top at the window's top.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        Canvas* c = canvas();
        UiImage* window = image("window", c->transform(), {.size = {300, 300}});
        window->object().addComponent<RectMask>();
        view = window->object().addComponent<ScrollView>();
        list = element("list", window->transform(), {{0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1}});
        view->setContent(&list->transform());
        view->setHorizontal(false);
        h.step();
    }
    float top() const { return view->contentPosition().y; }
    // A drag by `dy` pixels from the window's centre that holds still before letting go,
    // so that no speed is left. The list follows the finger while it is down.
    void slowDrag(float dy) {
        const float before = top();
        h.touchDown(0, {640, 360});
        h.step();
        for (int i = 1; i <= 10; ++i) {
            h.touchMove(0, {640, 360 + dy * i / 10});
            h.step();
        }
        EXPECT_NEAR(top(), std::clamp(before + dy, 0.0f, 700.0f), 1e-3f) << "while held";
        h.stepFor(1);
        h.touchUp(0, {640, 360 + dy});
        h.step();
    }

    ScrollView* view = nullptr;
    SceneObject* list = nullptr;
};

TEST_F(ScrollViewTest, DragsWithinItsBounds) {
    slowDrag(200);
    EXPECT_NEAR(top(), 200, 0.5f);
    EXPECT_EQ(view->contentPosition().x, 0) << "horizontal scrolling is off";
    // Past the end: the list's bottom stops at the window's bottom.
    slowDrag(900);
    EXPECT_NEAR(top(), 700, 1e-3f);
    EXPECT_NEAR(screenRect(list->transform()).y, 210, 1e-2f);
    // Back past the start: the list's top stops at the window's top.
    slowDrag(-1200);
    EXPECT_NEAR(top(), 0, 1e-3f);
}

TEST_F(ScrollViewTest, GlidesAfterAQuickDragAndStopsAtTheEdge) {
    h.drag(0, {640, 300}, {640, 400}, 0.1f);
    const float released = top();
    EXPECT_GT(view->velocity().y, 300);
    h.stepFor(0.5f);
    EXPECT_GT(top(), released + 20) << "inertia carries the list on";
    h.stepFor(5);
    EXPECT_EQ(view->velocity(), Vec2(0));
    const float settled = top();
    h.stepFor(1);
    EXPECT_EQ(top(), settled);
    EXPECT_LE(settled, 700);

    // A throw toward the end stops exactly at it.
    h.drag(0, {640, 220}, {640, 520}, 0.05f);
    h.stepFor(3);
    EXPECT_NEAR(top(), 700, 1e-3f);
    EXPECT_EQ(view->velocity(), Vec2(0));
}

TEST_F(ScrollViewTest, ADragOverAButtonScrollsInsteadOfClicking) {
    UiImage* face = image("button", list->transform(), {{0.5f, 1}, {0.5f, 1}, {0, -150}, {200, 100}});
    auto* button = face->object().addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&clicks] { ++clicks; });
    h.step();
    h.tap({640, 360});
    EXPECT_EQ(clicks, 1);
    h.drag(0, {640, 360}, {640, 420}, 0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(top(), 50);
    EXPECT_FALSE(button->isPressed());
    // Content smaller than the window stays at its pivot's side.
    RectLayout::setSizeDelta(list->transform(), {0, 100});
    view->setContentPosition({0, 50});
    EXPECT_NEAR(top(), 0, 1e-3f);
}

TEST_F(ScrollViewTest, WithoutContentADragWarnsOnce) {
    view->setContent(nullptr);
    h.drag(0, {640, 360}, {640, 460}, 0.2f);
    h.drag(0, {640, 360}, {640, 460}, 0.2f);
    EXPECT_EQ(h.log().count("'window' has no content", LogLevel::Warning), 1);
    EXPECT_EQ(Vec2(list->transform().position()), Vec2(640, 510));
}

}  // namespace
}  // namespace toy::test
