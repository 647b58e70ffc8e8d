/*
 * Feeds mouse and touch input through the harness and checks which collider's object hears down,
 * up and exit. Two boxes share one list of heard events, so the order between objects is checked
 * as well. Input is queued first and handled when a frame runs, after which the list is compared
 * and emptied.
 */
#include "physics_fixture.h"

namespace toy::test {
namespace {

class PointerLog : public Behaviour {
    TOY_TYPE(PointerLog)
public:
    // Has to point at a list before an event arrives, as the handlers use it without a check.
    Lines* out = nullptr;
    void onPointerDown() override { out->push_back(name() + ":down"); }
    void onPointerUp() override { out->push_back(name() + ":up"); }
    void onPointerExit() override { out->push_back(name() + ":exit"); }
};

// 100 screen pixels make one world unit.
class PointerTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Screen (100, 100) becomes world (1, 1), the centre of the button, which therefore covers
        // screen x and y from 50 to 150.
        physics().setScreenToWorld([](Vec2 screen) { return screen / 100.0f; });
        for (auto [name, at] : {std::pair{"button", Vec2(1, 1)}, std::pair{"other", Vec2(3, 1)}})
            box(name, at, {1, 1})->object().addComponent<PointerLog>()->out = &heard;
    }
    Lines heard;
};

TEST_F(PointerTest, PressLeaveComeBackRelease) {
    struct Step {
        const char* action;
        Vec2 screen;
        Lines want;
    };
    // The steps form one continuous story, so each depends on the last. Leaving is told once,
    // coming back is not told, and pressing "other" straight from the button gives the button's
    // exit before the new down.
    const Step steps[] = {
        {"move", {100, 100}, {}},
        {"down", {100, 100}, {"button:down"}},
        {"move", {120, 110}, {}},
        {"move", {200, 300}, {"button:exit"}},
        {"move", {500, 500}, {}},
        {"move", {100, 100}, {}},
        {"up", {100, 100}, {"button:up"}},
        {"down", {300, 100}, {"button:exit", "other:down"}},
        {"move", {100, 100}, {"other:exit"}},
        {"up", {100, 100}, {"other:up"}},  // the release goes to the collider pressed
        {"move", {500, 500}, {"button:exit"}},
    };
    for (const Step& s : steps) {
        const std::string action = s.action;
        if (action == "down")
            h.mouseDown(s.screen);
        else if (action == "up")
            h.mouseUp(s.screen);
        else
            h.mouseMove(s.screen);
        h.step();
        EXPECT_EQ(std::exchange(heard, {}), s.want) << action << " at " << s.screen.x << "," << s.screen.y;
    }
}

TEST_F(PointerTest, TouchesPressAndColliderOnIgnoredLayerIsNeverPressed) {
    // A tap yields both down and up with no further frame run by the test.
    h.tap({100, 100});
    EXPECT_EQ(std::exchange(heard, {}), (Lines{"button:down", "button:up"}));
    physics().overlapPoint({3, 1}).collider->object().setLayer(Physics2D::kIgnoreRaycastLayer);
    h.tap({300, 100});
    EXPECT_EQ(heard, Lines{"button:exit"}) << "only the button hears that the pointer left it";
}

}  // namespace
}  // namespace toy::test
