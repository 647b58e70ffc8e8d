/*
 * Checks when a TouchEvent reports began, pressed, ended and click, and that it unsubscribes from
 * the shared dispatcher when destroyed. Its four events append to one journal, which play compares
 * frame by frame, so both the events and their order within a frame are tested.
 */
#include <gtest/gtest.h>

#include "input/touch_event.h"
#include "input/touch_handler.h"
#include "input_fixture.h"

namespace input_test {
namespace {

using Strings = std::vector<std::string>;

// A TouchEvent on a star on the left, a second star of the same name on the right without
// one, and a moon above; the four events write into `journal`.
class TouchEventTest : public InputTest {
protected:
    TouchEventTest() {
        // Only the left star listens. The right star and the moon are bare colliders, so whatever
        // a touch on them causes is reported by the left one.
        touchEvent = box("Star", {-3, 0})->addComponent<TouchEvent>();
        box("Star", {3, 0});
        box("Moon", {0, 3});
        touchEvent->onTouchBegan.add([this] { journal.push_back("began"); });
        touchEvent->onTouchPressed.add([this] { journal.push_back("pressed"); });
        touchEvent->onTouchEnded.add([this] { journal.push_back("ended"); });
        touchEvent->onTouchClick.add([this] { journal.push_back("click"); });
        h.step();
    }

    TouchEvent* touchEvent;
    Strings journal;
};

TEST_F(TouchEventTest, AnObjectOfTheSameNameAnswersAndAnyPressOffItLetsGo) {
    EXPECT_TRUE(*TouchHandler::instance) << "the shared plain dispatcher was made";
    const toy::Vec2 ownStar = screen({-3, 0}), otherStar = screen({3, 0}), moon = screen({0, 3}),
                    nowhere = screen({0, -3});
    // The right star answers because it shares the name. Sliding off ends the touch without a
    // click, and sliding on from empty space begins nothing; a click needs both the landing and
    // the lift on a star. When the mouse presses the moon, the held finger still gives its pressed
    // first, then the touch ends, so the finger's own lift adds nothing.
    play(journal, {
                      {"land on the other star", [&] { h.touchDown(0, otherStar); }, {"began"}},
                      {"hold", nullptr, {"pressed"}},
                      {"slide onto the moon", [&] { h.touchMove(0, moon); }, {"ended"}},
                      {"lift on the moon", [&] { h.touchUp(0, moon); }, {}},
                      {"land nowhere", [&] { h.touchDown(0, nowhere); }, {}},
                      {"slide onto its own star", [&] { h.touchMove(0, ownStar); }, {}},
                      {"lift", [&] { h.touchUp(0, ownStar); }, {}},
                      {"tap down", [&] { h.touchDown(0, ownStar); }, {"began"}},
                      {"tap up", [&] { h.touchUp(0, ownStar); }, {"ended", "click"}},
                      {"land again", [&] { h.touchDown(0, ownStar); }, {"began"}},
                      {"the mouse presses on the moon while the finger holds",
                       [&] { h.mouseDown(moon); },
                       {"pressed", "ended"}},
                      {"the finger lifts", [&] { h.touchUp(0, ownStar); }, {}},
                  });
    // -1 means that no finger is being followed any more.
    EXPECT_EQ(touchEvent->fingerId, -1);
}

TEST_F(TouchEventTest, ADestroyedTouchEventLeavesTheDispatcher) {
    TouchHandler& handler = **TouchHandler::instance;
    // Shows that the TouchEvent had subscribed, so the zero further down really means it was
    // removed.
    EXPECT_EQ(handler.touchBegan.listenerCount(), 1u);
    world().destroy(touchEvent);
    h.step();
    EXPECT_EQ(handler.touchBegan.listenerCount(), 0u);
    EXPECT_EQ(handler.touchPressed.listenerCount(), 0u);
    EXPECT_EQ(handler.touchEnded.listenerCount(), 0u);
}

}  // namespace
}  // namespace input_test
