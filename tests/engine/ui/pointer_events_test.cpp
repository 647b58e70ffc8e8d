/*
 * Checks which enter, exit, down, up and click notifications elements receive as fingers and the
 * mouse move over them. Logging components on two images append to one shared list, which the
 * tests empty after each check so that only new lines are compared. The button test instead
 * watches its click callback and tint, with other graphics lying on top of it.
 */
#include "toy/ui/button.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_text.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

class PointerEventsTest : public UiTest {
protected:
    // Two images side by side with a log each: "left" centred at (540, 360), "right" at (740, 360).
    void SetUp() override {
        Canvas* c = canvas();
        image("left", c->transform(), {.anchoredPosition = {-100, 0}})->object().addComponent<PointerLog>();
        image("right", c->transform(), {.anchoredPosition = {100, 0}})->object().addComponent<PointerLog>();
        h.step();
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping with an empty vector returns the lines and clears the shared log in one go.
        out.swap(PointerLog::lines());
        return out;
    }
    static constexpr Vec2 kLeft{540, 360}, kRight{740, 360}, kNowhere{100, 100};
};

// Press, move and release steps with the notifications each one sends.
TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameElement) {
    struct Step {
        const char* what;
        char action;  // d down, m move, u up
        Vec2 at;
        std::vector<std::string> want;
    };
    // The steps form one continuous gesture history, so their order matters: each starts from the
    // pointer state the previous one left. Up goes to the element that was pressed, even when the
    // finger has slid elsewhere, while click also needs the release to be over it. A lifted finger
    // hovers over nothing, hence the exit after each release on an element.
    const Step steps[] = {
        {"press left", 'd', kLeft, {"left:enter", "left:down"}},
        {"release on it", 'u', kLeft, {"left:up", "left:click", "left:exit"}},
        {"press left again", 'd', kLeft, {"left:enter", "left:down"}},
        {"slide onto right", 'm', kRight, {"left:exit", "right:enter"}},
        {"release on right: no click", 'u', kRight, {"left:up", "right:exit"}},
        {"press right", 'd', kRight, {"right:enter", "right:down"}},
        {"leave and come back", 'm', kNowhere, {"right:exit"}},
        {"back on right", 'm', kRight, {"right:enter"}},
        {"release: a click", 'u', kRight, {"right:up", "right:click", "right:exit"}},
        {"press nowhere", 'd', kNowhere, {}},
        {"release on left: nothing pressed it", 'u', kLeft, {"left:enter", "left:exit"}},
    };
    for (const Step& s : steps) {
        if (s.action == 'd') h.touchDown(0, s.at);
        if (s.action == 'm') h.touchMove(0, s.at);
        if (s.action == 'u') h.touchUp(0, s.at);
        // One step per action keeps each action's notifications in its own batch.
        h.step();
        EXPECT_EQ(take(), s.want) << s.what;
    }
}

TEST_F(PointerEventsTest, TheMouseHoversAndClicks) {
    world().input().setPlatform(PlatformKind::Desktop);
    h.mouseMove(kLeft);
    h.step();
    EXPECT_EQ(take(), std::vector<std::string>{"left:enter"});
    h.mouseDown(kLeft);
    h.step();
    h.mouseUp(kLeft);
    h.step();
    // No exit follows the click, unlike with touch, because the mouse still rests on the element
    // after its button is released.
    EXPECT_EQ(take(), (std::vector<std::string>{"left:down", "left:up", "left:click"}));
    h.mouseMove(kRight);
    h.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"left:exit", "right:enter"}));
    // Two fingers and the mouse are separate pointers.
    h.touchDown(1, kLeft);
    h.touchDown(2, kRight);
    h.step();
    h.touchUp(1, kLeft);
    h.touchUp(2, kRight);
    h.step();
    const auto lines = take();
    // Counts clicks instead of comparing the whole list, so the order in which the two fingers are
    // handled does not matter.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "left:click"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "right:click"), 1);
}

TEST_F(PointerEventsTest, NotificationsGoToTheElementThatHandlesThem) {
    // A button whose icon and label sit on top of it: the hit is the icon, the click the button's.
    Canvas* c = Canvas::of(world().findObject("left")->transform());
    // Centred at (640, 160), since 360 - 200 = 160, which is clear of the two logging images.
    UiImage* face = image("button", c->transform(), {.anchoredPosition = {0, -200}, .size = {200, 80}});
    auto* button = face->object().addComponent<Button>();
    image("icon", face->transform(), {.size = {40, 40}});
    element("label", face->transform(), {.size = {200, 80}})->addComponent<UiText>()->setText("Play");
    int clicks = 0;
    button->onClick.add([&clicks] { ++clicks; });
    h.step();

    auto& events = world().system<UiEvents>();
    // The label is added later and covers the same point, but text is not a raycast target by
    // default, so the icon is the front hit.
    EXPECT_EQ(events.raycast({640, 160}).front()->name(), "icon");
    h.touchDown(0, {640, 160});
    h.step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(face->tint(), button->pressedColor);
    h.touchUp(0, {640, 160});
    h.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face->tint(), button->normalColor);

    // The disabled tint applies immediately, without a step.
    button->setInteractable(false);
    EXPECT_EQ(face->tint(), button->disabledColor);
    h.tap({640, 160});
    EXPECT_EQ(clicks, 1);
    // Still there for the UI-blocking test.
    EXPECT_TRUE(events.isPointerOverUi({640, 160}));
}

}  // namespace
}  // namespace toy::test
