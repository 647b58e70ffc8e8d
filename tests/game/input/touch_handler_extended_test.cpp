/*
 * Checks how TouchHandlerExtended turns touches and the mouse into began, pressed, stationary,
 * moved and ended notifications for its registered listeners. Most tests get a started Recorder
 * from registered() and give play() a table that pairs an action with the notes it should leave.
 * The dispatcher is shared through a static instance, so it has to exist before a listener starts.
 * Later tests cover its lifetime, repeated and removed registrations, the shared list of claimed
 * fingers, a missing camera and an ad over the game.
 */
#include <gtest/gtest.h>

#include "input/touch_game_object.h"
#include "input/touch_handler_extended.h"
#include "input_fixture.h"

namespace input_test {
namespace {

using Strings = std::vector<std::string>;

class TouchHandlerExtendedTest : public InputTest {
protected:
    // The shared dispatcher and a listener registered with it.
    Recorder& registered(const std::string& name = "Listener") {
        // Has to precede the listener's first frame: a listener that starts without a dispatcher
        // stays unregistered, even if Init follows.
        TouchHandlerExtended::Init();
        Recorder* r = recorder(name);
        h.step();
        // EXPECT rather than ASSERT, since gtest's fatal assertions work only in functions that
        // return void.
        EXPECT_TRUE(r->isStarted);
        return *r;
    }
    // The first dereference reaches the shared handle, the second the dispatcher it refers to. The
    // handle is empty before Init and after the dispatcher is destroyed, so call this only in
    // between.
    TouchHandlerExtended& dispatcher() { return **TouchHandlerExtended::instance; }
};

// The frame of the landing gives began alone and the frame of the lift gives ended alone. A frame
// in between gives pressed and then either stationary or moved, both with the current position.
// Positions are reported in world coordinates, so screen({1, 1}) comes back as (1.0,1.0). A cancel
// is silent: a listener gets no ended for that touch.
TEST_F(TouchHandlerExtendedTest, AFingerIsBeganThenPressedEachFrameThenEnded) {
    Recorder& r = registered();
    play(r.heard, {
                      {"press",
                       [&] {
                           h.touchDown(0, screen({1, 1}));
                       },
                       {"began 0 (1.0,1.0)"}},
                      {"hold still", nullptr, {"pressed 0 (1.0,1.0)", "stationary 0 (1.0,1.0)"}},
                      {"move",
                       [&] {
                           h.touchMove(0, screen({2, -1}));
                       },
                       {"pressed 0 (2.0,-1.0)", "moved 0 (2.0,-1.0)"}},
                      {"hold still again", nullptr, {"pressed 0 (2.0,-1.0)", "stationary 0 (2.0,-1.0)"}},
                      {"release",
                       [&] {
                           h.touchUp(0, screen({2, -1}));
                       },
                       {"ended 0 (2.0,-1.0)"}},
                      {"nothing down", nullptr, {}},
                      {"press again",
                       [&] {
                           h.touchDown(0, screen({0, 0}));
                       },
                       {"began 0 (0.0,0.0)"}},
                      {"cancel", [&] { world().input().fingerCancel(0); }, {}},
                      {"after the cancel", nullptr, {}},
                  });
}

// A frame finishes one finger before it turns to the next: pressed and stationary for 0, then
// pressed and moved for 1. Finger 1 keeps its id after finger 0 has lifted.
TEST_F(TouchHandlerExtendedTest, TwoFingersAreTwoSequencesInTouchOrder) {
    Recorder& r = registered();
    play(
        r.heard,
        {
            {"both land",
             [&] {
                 h.touchDown(0, screen({1, 0})), h.touchDown(1, screen({-1, 0}));
             },
             {"began 0 (1.0,0.0)", "began 1 (-1.0,0.0)"}},
            {"the second moves",
             [&] {
                 h.touchMove(1, screen({-2, 0}));
             },
             {"pressed 0 (1.0,0.0)", "stationary 0 (1.0,0.0)", "pressed 1 (-2.0,0.0)", "moved 1 (-2.0,0.0)"}},
            {"the first lifts",
             [&] {
                 h.touchUp(0, screen({1, 0}));
             },
             {"ended 0 (1.0,0.0)", "pressed 1 (-2.0,0.0)", "stationary 1 (-2.0,0.0)"}},
            {"the second lifts",
             [&] {
                 h.touchUp(1, screen({-2, 0}));
             },
             {"ended 1 (-2.0,0.0)"}},
        });
}

// Unlike a touch, a mouse press gives began, pressed and moved or stationary in a single frame.
// Which of the last two comes depends on the position where the button was last held, not on
// hovering: the second press at (3, 2) is stationary because the drag ended there, although the
// mouse has been at (0, 0) since.
TEST_F(TouchHandlerExtendedTest, OnDesktopTheMouseIsFingerTen) {
    Recorder& r = registered();
    play(r.heard, {
                      {"press",
                       [&] {
                           h.mouseDown(screen({1, 1}));
                       },
                       {"began 10 (1.0,1.0)", "pressed 10 (1.0,1.0)", "moved 10 (1.0,1.0)"}},
                      {"hold still", nullptr, {"pressed 10 (1.0,1.0)", "stationary 10 (1.0,1.0)"}},
                      {"drag",
                       [&] {
                           h.mouseMove(screen({3, 2}));
                       },
                       {"pressed 10 (3.0,2.0)", "moved 10 (3.0,2.0)"}},
                      {"release",
                       [&] {
                           h.mouseUp(screen({3, 2}));
                       },
                       {"ended 10 (3.0,2.0)"}},
                      {"hover",
                       [&] {
                           h.mouseMove(screen({0, 0}));
                       },
                       {}},
                      {"press where the last drag ended",
                       [&] {
                           h.mouseDown(screen({3, 2}));
                       },
                       {"began 10 (3.0,2.0)", "pressed 10 (3.0,2.0)", "stationary 10 (3.0,2.0)"}},
                      {"release",
                       [&] {
                           h.mouseUp(screen({3, 2}));
                       },
                       {"ended 10 (3.0,2.0)"}},
                  });
}

// On a phone neither the press nor the release of the mouse leaves a note, while a real touch is
// heard as usual.
TEST_F(TouchHandlerExtendedTest, OnPhonesTheMouseIsNotRead) {
    world().input().setPlatform(toy::PlatformKind::Phone);
    Recorder& r = registered();
    play(r.heard, {
                      {"mouse press",
                       [&] {
                           h.mouseDown(screen({1, 1}));
                       },
                       {}},
                      {"mouse release",
                       [&] {
                           h.mouseUp(screen({1, 1}));
                       },
                       {}},
                      {"touch",
                       [&] {
                           h.touchDown(0, screen({1, 1}));
                       },
                       {"began 0 (1.0,1.0)"}},
                  });
}

// B is registered a frame before A, so the expected order cannot come from the names. Each
// notification reaches both listeners before the next one starts: B and A hear pressed, then B and
// A hear stationary.
TEST_F(TouchHandlerExtendedTest, ListenersHearInRegistrationOrderOneNotificationAtATime) {
    TouchHandlerExtended::Init();
    Strings journal;
    Recorder* second = recorder("B");
    h.step();
    Recorder* first = recorder("A");
    h.step();
    // One journal for both makes their relative order visible; the notes then carry the listener's
    // name.
    second->journal = first->journal = &journal;
    h.touchDown(0, screen({0, 0}));
    // The first frame gives began, the second pressed and stationary.
    h.step(2);
    EXPECT_EQ(journal,
              (Strings{"B: began 0 (0.0,0.0)", "A: began 0 (0.0,0.0)", "B: pressed 0 (0.0,0.0)",
                       "A: pressed 0 (0.0,0.0)", "B: stationary 0 (0.0,0.0)", "A: stationary 0 (0.0,0.0)"}));
}

// The finger lifts while the dispatcher is inactive, and making it active again does not catch up
// on that. A listener therefore cannot count on an ended for every began.
TEST_F(TouchHandlerExtendedTest, SilencedDuringADragNoEndEverComes) {
    Recorder& r = registered();
    play(r.heard, {
                      {"press",
                       [&] {
                           h.touchDown(0, screen({1, 1}));
                       },
                       {"began 0 (1.0,1.0)"}},
                      {"silenced, moving",
                       [&] {
                           dispatcher().SetActive(false), h.touchMove(0, screen({2, 2}));
                       },
                       {}},
                      {"lifts while silent",
                       [&] {
                           h.touchUp(0, screen({2, 2}));
                       },
                       {}},
                      {"Init makes it active again", [&] { TouchHandlerExtended::Init(); }, {}},
                      {"still no end", nullptr, {}},
                      {"a new touch is heard",
                       [&] {
                           h.touchDown(0, screen({0, 0}));
                       },
                       {"began 0 (0.0,0.0)"}},
                  });
    EXPECT_EQ(world().findAll<TouchHandlerExtended>().size(), 1u) << "Init made no second dispatcher";
}

// The second dispatcher takes its whole object with it, not just the component, so it must not
// share an object with anything that has to stay. The shared handle empties once its dispatcher is
// destroyed, and that is what lets Init make a new one.
TEST_F(TouchHandlerExtendedTest, InitMakesOnePersistentDispatcherAndASecondOneLeaves) {
    EXPECT_FALSE(*TouchHandlerExtended::instance);
    TouchHandlerExtended::Init();
    TouchHandlerExtended* shared = TouchHandlerExtended::instance->get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->name(), "[TouchHandler]");
    EXPECT_TRUE(shared->object().isPersistent());

    toy::SceneObject* placed = world().createObject("Placed");
    placed->addComponent<TouchHandlerExtended>();
    h.step();
    // Looked up by name because `placed` no longer points to a live object here.
    EXPECT_EQ(world().findObject("Placed"), nullptr) << "a second dispatcher removes its own object";
    EXPECT_EQ(TouchHandlerExtended::instance->get(), shared);

    world().destroy(&shared->object());
    h.step();
    EXPECT_FALSE(*TouchHandlerExtended::instance);
    TouchHandlerExtended::Init();
    EXPECT_TRUE(*TouchHandlerExtended::instance) << "a destroyed dispatcher is made anew";
}

// Registrations are not merged: the listener registers itself when it starts and the test adds it
// again, so one touch gives two began notes. Each removal takes away one registration, from 2 to 1
// to 0, and a further one changes nothing.
TEST_F(TouchHandlerExtendedTest, ARegistrationTwiceIsHeardTwiceUntilOneIsRemoved) {
    Recorder& r = registered();
    dispatcher().setTouchHandlerInterface(&r);
    play(r.heard,
         {
             {"press",
              [&] {
                  h.touchDown(0, screen({0, 0}));
              },
              {"began 0 (0.0,0.0)", "began 0 (0.0,0.0)"}},
             {"hold",
              [&] { dispatcher().removeTouchHandlerInterface(&r); },
              {"pressed 0 (0.0,0.0)", "stationary 0 (0.0,0.0)"}},
             {"removed once more", [&] { dispatcher().removeTouchHandlerInterface(&r); }, {}},
             {"removing what is not there", [&] { dispatcher().removeTouchHandlerInterface(&r); }, {}},
         });
}

// Destroying the listener has to drop its own registration and the one added by hand. Each event
// goes from three listeners to one.
TEST_F(TouchHandlerExtendedTest, ADestroyedListenerLeavesNoRegistrationBehind) {
    Recorder& r = registered();
    dispatcher().setTouchHandlerInterface(&r);
    Recorder& other = *recorder("Other");
    h.step();
    world().destroy(&r.object());
    h.step();
    // A registration covers all five events, so one left behind in any of them would show here.
    for (const auto* event : {&dispatcher().touchBegan, &dispatcher().touchStationary,
                              &dispatcher().touchMoved, &dispatcher().touchEnded, &dispatcher().touchPressed})
        EXPECT_EQ(event->listenerCount(), 1u) << "only the other listener is left";
    play(other.heard, {{"press", [&] { h.touchDown(0, screen({0, 0})); }, {"began 0 (0.0,0.0)"}}});
}

// The claimed list is shared by all listeners, and the end of any one of them empties it. Here ids
// 0 and 1 vanish with a bystander that claimed neither, while both fingers are still down on their
// boxes.
TEST_F(TouchHandlerExtendedTest, DestroyingAnyListenerEmptiesTheClaimedFingers) {
    TouchHandlerExtended::Init();
    box("Left", {-3, 0})->addComponent<TouchGameObject>();
    box("Right", {3, 0})->addComponent<TouchGameObject>();
    Recorder* bystander = recorder("Bystander");
    h.step();
    // One finger on each box, so that the list holds the claims of two different objects.
    h.touchDown(0, screen({-3, 0}));
    h.touchDown(1, screen({3, 0}));
    h.step();
    ASSERT_EQ(*TouchHandlerInterface::fingerIds, (std::vector<int>{0, 1}));
    world().destroy(&bystander->object());
    h.step();
    EXPECT_TRUE(TouchHandlerInterface::fingerIds->empty());
}

// Registration is tried at the start only: it fails with one warning, and the dispatcher made
// afterwards does not pick the listener up.
TEST_F(TouchHandlerExtendedTest, AListenerWithoutADispatcherHearsNothing) {
    Recorder* r = recorder("Early");
    h.step();
    EXPECT_FALSE(r->isStarted);
    EXPECT_EQ(h.log().count("no TouchHandlerExtended", toy::LogLevel::Warning), 1);
    TouchHandlerExtended::Init();
    play(r->heard, {{"press", [&] { h.touchDown(0, screen({0, 0})); }, {}}});
}

// Without a camera there is no world position to report, so nothing is sent. The finger stays down
// for two frames, yet the warning is logged once.
TEST_F(TouchHandlerExtendedTest, WithoutAMainCameraTouchesAreDroppedWithOneWarning) {
    Recorder& r = registered();
    world().findObject("Main Camera")->setActive(false);
    play(r.heard, {
                      {"press",
                       [&] {
                           h.touchDown(0, {100, 100});
                       },
                       {}},
                      {"hold", nullptr, {}},
                  });
    EXPECT_EQ(h.log().count("no main camera", toy::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace input_test

#include "toy/platform/ad_service.h"
#include "toy/platform/interstitial_ad.h"
#include "toy/ui/ad_screen.h"

namespace input_test {
namespace {

// The same tap is tried twice, under the ad and after it has closed, so the silence in between is
// the ad's doing.
TEST_F(TouchHandlerExtendedTest, AFullScreenAdTakesTheTouchesWhileItIsUp) {
    Recorder& r = registered();
    toy::AdScreen::install(world());
    std::shared_ptr<toy::InterstitialAd> ad;
    // The callback fills `ad` through a reference, so the frames that deliver it have to run while
    // this test is in scope.
    toy::InterstitialAd::load(world().system<toy::AdService>(), toy::AdService::kTestInterstitialUnitId,
                              toy::AdRequest(true),
                              [&ad](std::shared_ptr<toy::InterstitialAd> loaded, auto) { ad = loaded; });
    // The ad arrives through the callback during these frames, not from load() itself.
    h.stepFor(1);
    ASSERT_NE(ad, nullptr);
    ad->show();
    h.step();
    // Drops earlier notes, so the check below speaks of this tap alone.
    r.heard.clear();
    h.tap(screen({1, 1}));
    EXPECT_TRUE(r.heard.empty()) << "the game under the ad hears nothing";
    // Waits out the creative's own close delay before the ad is closed.
    h.stepFor(ad->creative().closeDelaySeconds);
    ad->close();
    h.step();
    h.tap(screen({1, 1}));
    EXPECT_FALSE(r.heard.empty());
}

}  // namespace
}  // namespace input_test
