/*
 * Checks how TouchHandler passes each phase of a touch to its slots, its events and a single
 * listener, and in which order. wired() connects all three to one journal; the other tests leave
 * some out or look at how the shared dispatcher is made. Unlike TouchHandlerExtended, a handler
 * placed in the scene works on its own, without Init.
 */
#include <gtest/gtest.h>

#include "input/touch_handler.h"
#include "input_fixture.h"

namespace input_test {
namespace {

using Strings = std::vector<std::string>;

class TouchHandlerTest : public InputTest {
protected:
    // A dispatcher placed in the scene, whose slots, events and single listener all write
    // into `journal`.
    TouchHandler& wired() {
        auto* handler = world().createObject("Owner")->addComponent<TouchHandler>();
        // Makes a receiver that notes its label, the finger and the position. The label is kept as
        // a pointer, which is fine for the string literals passed below.
        auto slot = [this](const char* what) {
            return [this, what](int f, toy::Vec2 p) { journal.push_back(Recorder::note(what, f, p)); };
        };
        handler->onTouchBegan(slot("slot began"));
        handler->onTouchStationary(slot("slot stationary"));
        handler->onTouchMoved(slot("slot moved"));
        handler->onTouchEnded(slot("slot ended"));
        handler->onTouchPressed(slot("slot pressed"));
        handler->touchBegan.add(slot("event began"));
        handler->touchStationary.add(slot("event stationary"));
        handler->touchMoved.add(slot("event moved"));
        handler->touchEnded.add(slot("event ended"));
        handler->touchPressed.add(slot("event pressed"));
        Recorder* listener = recorder("Listener");
        listener->journal = &journal;
        // Handed over directly: no TouchHandlerExtended exists here, so the listener hears this
        // handler only.
        handler->setTouchHandlerInterface(listener);
        return *handler;
    }

    Strings journal;
};

// The order differs by phase. Began goes to the slot, the event and then the listener, while moved
// and ended put the event before the slot. A still finger gives both events first, pressed then
// stationary, and the slots in the reverse order. The listener hears of began, moved and ended
// only.
TEST_F(TouchHandlerTest, EachPhaseGoesToSlotsEventsAndListenerInItsOrder) {
    wired();
    const toy::Vec2 a = screen({1, 0}), b = screen({2, 0});
    play(journal, {
                      {"press",
                       [&] { h.touchDown(0, a); },
                       {"slot began 0 (1.0,0.0)", "event began 0 (1.0,0.0)", "Listener: began 0 (1.0,0.0)"}},
                      {"hold still: the listener is not told",
                       nullptr,
                       {"event pressed 0 (1.0,0.0)", "event stationary 0 (1.0,0.0)",
                        "slot stationary 0 (1.0,0.0)", "slot pressed 0 (1.0,0.0)"}},
                      {"move",
                       [&] { h.touchMove(0, b); },
                       {"event pressed 0 (2.0,0.0)", "event moved 0 (2.0,0.0)", "slot moved 0 (2.0,0.0)",
                        "slot pressed 0 (2.0,0.0)", "Listener: moved 0 (2.0,0.0)"}},
                      {"release",
                       [&] { h.touchUp(0, b); },
                       {"event ended 0 (2.0,0.0)", "slot ended 0 (2.0,0.0)", "Listener: ended 0 (2.0,0.0)"}},
                  });
}

// The mouse reports as finger 10 and is not counted as a second finger: with multitouch off,
// finger 1 is dropped and 10 still gets through.
TEST_F(TouchHandlerTest, WithoutMultitouchOnlyTheFirstFingerAndTheMousePass) {
    struct Case {
        bool multitouch;
        Strings want;
    };
    const Case cases[] = {
        {false, {"began 0 (-1.0,0.0)", "began 10 (0.0,1.0)"}},
        {true, {"began 0 (-1.0,0.0)", "began 1 (1.0,0.0)", "began 10 (0.0,1.0)"}},
    };
    auto* handler = world().createObject("Owner")->addComponent<TouchHandler>();
    Strings heard;
    handler->onTouchBegan([&](int f, toy::Vec2 p) { heard.push_back(Recorder::note("began", f, p)); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multitouch ? "multitouch" : "first finger only");
        handler->multitouch = c.multitouch;
        heard.clear();
        h.touchDown(0, screen({-1, 0}));
        h.touchDown(1, screen({1, 0}));
        h.mouseDown(screen({0, 1}));
        h.step();
        EXPECT_EQ(heard, c.want);
        // Both cases use one handler, so every finger and the mouse are lifted and a frame is run
        // before the next press.
        h.touchUp(0, screen({-1, 0}));
        h.touchUp(1, screen({1, 0}));
        h.mouseUp(screen({0, 1}));
        h.step();
    }
}

// The slot is cleared with null and the listener's object is destroyed, so of the three receivers
// of began only the event is left to leave a note.
TEST_F(TouchHandlerTest, EmptySlotsAndAGoneListenerAreSkipped) {
    TouchHandler& handler = wired();
    handler.onTouchBegan(nullptr);
    world().destroy(world().findObject("Listener"));
    h.step();
    play(journal, {{"press", [&] { h.touchDown(0, screen({0, 0})); }, {"event began 0 (0.0,0.0)"}}});
}

// Init ignores the placed handler and makes its own, and a second Init keeps that one, which gives
// two in all. The shared handler is not persistent and starts with multitouch off.
TEST_F(TouchHandlerTest, InitMakesOneSharedDispatcherThatGoesWithItsScene) {
    world().createObject("Placed")->addComponent<TouchHandler>();
    EXPECT_FALSE(*TouchHandler::instance) << "a placed dispatcher never becomes the shared one";
    TouchHandler::Init();
    TouchHandler* shared = TouchHandler::instance->get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->name(), "[TouchHandler]");
    EXPECT_FALSE(shared->object().isPersistent());
    EXPECT_FALSE(shared->multitouch);
    TouchHandler::Init();
    EXPECT_EQ(TouchHandler::instance->get(), shared);
    EXPECT_EQ(world().findAll<TouchHandler>().size(), 2u);
}

}  // namespace
}  // namespace input_test
