#include "toy/ui/rect_mask.h"
#include "toy/ui/ui_events.h"
#include "toy/ui/ui_text.h"
#include "ui_fixture.h"

namespace toy::test {
namespace {

std::vector<std::string> namesOf(const std::vector<Graphic*>& hits) {
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->name());
    return names;
}

class RaycastTest : public UiTest {
protected:
    std::vector<std::string> hitsAt(Vec2 screen) {
        return namesOf(world().system<UiEvents>().raycast(screen));
    }
};

// A backdrop, a panel on it and a button on the panel, all over (640, 360).
TEST_F(RaycastTest, FindsEveryElementUnderThePointTopFirst) {
    Canvas* c = canvas();
    UiImage* backdrop = image("backdrop", c->transform(), {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    UiImage* panel = image("panel", backdrop->transform(), {.size = {400, 300}});
    image("button", panel->transform(), {.size = {100, 50}});
    auto* label = element("label", panel->transform(), {.size = {100, 50}})->addComponent<UiText>();
    label->setText("Go");
    h.step();
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"button", "panel", "backdrop"}));
    EXPECT_EQ(hitsAt({500, 360}), (std::vector<std::string>{"panel", "backdrop"}));
    EXPECT_EQ(hitsAt({10, 10}), (std::vector<std::string>{"backdrop"}));
    EXPECT_TRUE(world().system<UiEvents>().isPointerOverUi({10, 10}));
    label->setRaycastTarget(true);
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"label", "button", "panel", "backdrop"}));
}

// What takes an element out of the raycast, one change at a time.
TEST_F(RaycastTest, MissesDisabledHiddenAndNonTargetElements) {
    Canvas* c = canvas();
    UiImage* under = image("under", c->transform(), {.size = {300, 300}});
    UiImage* over = image("over", c->transform(), {.size = {100, 100}});
    h.step();
    struct Case {
        const char* what;
        void (*change)(UiImage&);
        void (*undo)(UiImage&);
    };
    const Case cases[] = {
        {"image disabled", [](UiImage& i) { i.setEnabled(false); }, [](UiImage& i) { i.setEnabled(true); }},
        {"object inactive", [](UiImage& i) { i.object().setActive(false); },
         [](UiImage& i) { i.object().setActive(true); }},
        {"not a raycast target", [](UiImage& i) { i.setRaycastTarget(false); },
         [](UiImage& i) { i.setRaycastTarget(true); }},
    };
    for (const Case& k : cases) {
        k.change(*over);
        h.step();
        EXPECT_EQ(hitsAt({640, 360}), std::vector<std::string>{"under"}) << k.what;
        k.undo(*over);
        h.step();
        EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"over", "under"})) << k.what << " undone";
    }
    // A transparent image still blocks the pointer: only the switches above take it out.
    over->setAlpha(0);
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"over", "under"}));
    under->canvas()->setEnabled(false);
    h.step();
    EXPECT_TRUE(hitsAt({640, 360}).empty());
    EXPECT_FALSE(world().system<UiEvents>().isPointerOverUi({640, 360}));
}

TEST_F(RaycastTest, MasksCutWhatCanBeHit) {
    Canvas* c = canvas();
    SceneObject* window = element("window", c->transform(), {.size = {200, 200}});
    window->addComponent<RectMask>();
    // Half of the item sticks out of the window's right edge.
    image("item", window->transform(), {.anchoredPosition = {100, 0}, .size = {100, 100}});
    h.step();
    EXPECT_EQ(hitsAt({700, 360}), std::vector<std::string>{"item"});
    EXPECT_TRUE(hitsAt({760, 360}).empty());
}

// Overlays above camera canvases; among overlays the higher sorting order; the
// camera canvas under a rotated or scaled element still hits by its true shape.
TEST_F(RaycastTest, CanvasesStackByModeAndOrder) {
    mainCamera();
    Canvas* back = canvas("back", CanvasRenderMode::Camera);
    Canvas* low = canvas("low");
    Canvas* high = canvas("high");
    high->setSortingOrder(5);
    image("inCamera", back->transform(), {.size = {200, 200}});
    image("inHigh", high->transform(), {.size = {100, 100}});
    image("inLow", low->transform(), {.size = {100, 100}});
    h.step();
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"inHigh", "inLow", "inCamera"}));
    low->setSortingOrder(10);
    EXPECT_EQ(hitsAt({640, 360}), (std::vector<std::string>{"inLow", "inHigh", "inCamera"}));

    UiImage* turned = image("turned", back->transform(), {.anchoredPosition = {300, 0}, .size = {100, 100}});
    turned->transform().setLocalEulerAngles({0, 0, 45});
    h.step();
    // The corner of the unturned square is outside the diamond; its tip is inside.
    EXPECT_TRUE(hitsAt({640 + 300 + 45, 360 + 45}).empty());
    EXPECT_EQ(hitsAt({640 + 300 + 65, 360}), std::vector<std::string>{"turned"});
    // Scaled flat along z (as the minigame frame scales its home button): still hit in x, y.
    turned->transform().setLocalEulerAngles({0, 0, 0});
    turned->transform().setLocalScale({2.4f, 2.4f, 0});
    EXPECT_EQ(hitsAt({640 + 300 + 115, 360 + 115}), std::vector<std::string>{"turned"});
}

}  // namespace
}  // namespace toy::test
