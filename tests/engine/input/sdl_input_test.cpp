/*
 * Checks how SdlInput turns SDL events into the world's input and screen state. Tests push events
 * by hand, and frame() pumps the queue and then steps the world, so each call stands for one frame
 * of the program. Down, up, text and the first and last phases of a touch last a single frame,
 * which makes the grouping of events into frames part of each expectation. SDL measures from the
 * top left and the world from the bottom left, so expected y values are flipped.
 */
#include "toy/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/testing/harness.h"

namespace toy {
namespace {

// Events go through SDL's own queue: pushed, then pumped as the program does each frame.
class SdlInputTest : public ::testing::Test {
protected:
    // The SDL queue is shared by the whole process, so it is flushed to keep leftover events out
    // of the test. The 0 given to setenv leaves a video driver already set in the environment
    // alone.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    World& world() { return h.world(); }
    SdlInput& input() { return world().system<SdlInput>(); }

    // Pumps what was pushed and runs one frame.
    void frame() {
        // Pumping comes first so that the step sees these events; the other way round they would
        // show up one frame late.
        input().pump(world());
        h.step();
    }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window, with y growing downwards. The device
    // is part of a finger's identity, and SDL_MOUSE_TOUCHID as the device marks a touch made from
    // the mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Positions are in window units from the top left. SDL_TOUCH_MOUSEID as which marks an event
    // made from a touch.
    static void mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Window id 0 names no window, so there is no window size to scale the position by.
    static void mouseMotion(int x, int y, Uint32 which = 0, Uint32 windowId = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }

    // A finger at (0.25, 0.2) on this screen is at x = 0.25 * 1000 = 250 and y = (1 - 0.2) * 500 =
    // 400.
    testing::Harness h{{.screenWidth = 1000, .screenHeight = 500}};
};

struct SeenTouch {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

TEST_F(SdlInputTest, TouchesGetSmallIdsAndPhasesInScreenPixelsFromTheBottomLeft) {
    struct Step {
        const char* what;
        std::function<void()> events;
        std::vector<SeenTouch> want;
    };
    // The steps build on each other and must keep their order. Touches are listed in order of
    // landing, not of id: once finger 0 has lifted, a newcomer takes id 0 but comes after id 1. A
    // lifted finger stays in the list for the frame that reports Ended, with the position of the
    // lift.
    const Step steps[] = {
        {"first finger lands",
         [] { finger(SDL_FINGERDOWN, 7001, 0.25f, 0.2f); },
         {{0, TouchPhase::Began, {250, 400}}}},
        {"second finger lands",
         [] { finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f); },
         {{0, TouchPhase::Stationary, {250, 400}}, {1, TouchPhase::Began, {500, 250}}}},
        {"first moves",
         [] { finger(SDL_FINGERMOTION, 7001, 0.3f, 0.2f); },
         {{0, TouchPhase::Moved, {300, 400}}, {1, TouchPhase::Stationary, {500, 250}}}},
        {"first lifts",
         [] { finger(SDL_FINGERUP, 7001, 0.3f, 0.1f); },
         {{0, TouchPhase::Ended, {300, 450}}, {1, TouchPhase::Stationary, {500, 250}}}},
        {"a new finger takes the free id 0",
         [] { finger(SDL_FINGERDOWN, 9, 1.0f, 1.0f); },
         {{1, TouchPhase::Stationary, {500, 250}}, {0, TouchPhase::Began, {1000, 0}}}},
        {"the same SDL id on another device is another finger",
         [] { finger(SDL_FINGERDOWN, 42, 0.0f, 0.0f, 2); },
         {{1, TouchPhase::Stationary, {500, 250}},
          {0, TouchPhase::Stationary, {1000, 0}},
          {2, TouchPhase::Began, {0, 500}}}},
        {"a finger never seen landing is ignored",
         [] { finger(SDL_FINGERUP, 555, 0.5f, 0.5f); },
         {{1, TouchPhase::Stationary, {500, 250}},
          {0, TouchPhase::Stationary, {1000, 0}},
          {2, TouchPhase::Stationary, {0, 500}}}},
    };
    for (const Step& s : steps) {
        s.events();
        frame();
        const auto& touches = world().input().touches();
        // Fatal, because the loop below indexes both lists by the same i.
        ASSERT_EQ(touches.size(), s.want.size()) << s.what;
        for (size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, s.want[i].fingerId) << s.what << " #" << i;
            EXPECT_EQ(touches[i].phase, s.want[i].phase) << s.what << " #" << i;
            EXPECT_EQ(touches[i].position, s.want[i].position) << s.what << " #" << i;
        }
    }
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAndTouchesMadeUpFromTheMouseAreDropped) {
    // SDL can report one press twice, as a touch and as a mouse event. The special ids mark the
    // made-up copy, and keeping it would count the press two times.
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    mouseMotion(10, 20, SDL_TOUCH_MOUSEID);
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(world().input().touchCount(), 0);
    EXPECT_FALSE(world().input().mouseDown());
    // Still at the origin, so the made-up motion was dropped along with the button.
    EXPECT_EQ(world().input().mousePosition(), Vec2(0, 0));

    // The same touch from a real device counts once, as a touch.
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_EQ(world().input().touchCount(), 1);
    EXPECT_FALSE(world().input().mouseHeld());
}

TEST_F(SdlInputTest, LeftButtonDownHeldUpAndPositionFlipped) {
    struct Step {
        const char* what;
        std::function<void()> events;
        bool down, held, up;
        Vec2 position;
    };
    // A button event carries a position of its own: the press at (120, 0) moves the mouse to (120,
    // 500) without a motion event. The right button changes nothing, not even the position.
    const Step steps[] = {
        {"move", [] { mouseMotion(100, 100); }, false, false, false, {100, 400}},
        {"press", [] { mouseButton(SDL_MOUSEBUTTONDOWN, 120, 0); }, true, true, false, {120, 500}},
        {"other buttons do nothing",
         [] { mouseButton(SDL_MOUSEBUTTONUP, 130, 10, 0, SDL_BUTTON_RIGHT); },
         false,
         true,
         false,
         {120, 500}},
        {"drag", [] { mouseMotion(200, 300); }, false, true, false, {200, 200}},
        {"release", [] { mouseButton(SDL_MOUSEBUTTONUP, 210, 310); }, false, false, true, {210, 190}},
        {"quiet", [] {}, false, false, false, {210, 190}},
    };
    for (const Step& s : steps) {
        s.events();
        frame();
        const Input& in = world().input();
        EXPECT_EQ(in.mouseDown(), s.down) << s.what;
        EXPECT_EQ(in.mouseHeld(), s.held) << s.what;
        EXPECT_EQ(in.mouseUp(), s.up) << s.what;
        EXPECT_EQ(in.mousePosition(), s.position) << s.what;
    }
}

TEST_F(SdlInputTest, TheMouseIsFingerTenOnDesktopAndWebButNotOnPhones) {
    const std::pair<PlatformKind, bool> cases[] = {
        {PlatformKind::Desktop, true}, {PlatformKind::Web, true}, {PlatformKind::Phone, false}};
    for (const auto& [kind, isFinger] : cases) {
        world().input().setPlatform(kind);
        EXPECT_EQ(world().input().mouseIsFinger(), isFinger) << int(kind);
    }
    // The kind changes how the game reads the mouse, not what the mouse reports.
    mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    frame();
    EXPECT_TRUE(world().input().mouseDown());
    EXPECT_EQ(world().input().touchCount(), 0);
}

TEST_F(SdlInputTest, TextBackspaceReturnAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // An h and an é of two bytes in UTF-8, to see that text passes through byte for byte.
    std::strcpy(text.text.text, "h\xC3\xA9");
    push(text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    // A letter key adds nothing by itself: text comes from SDL_TEXTINPUT, and keys() lists just
    // the backspace and the return here.
    key(SDLK_a);
    key(SDLK_RETURN, KMOD_LALT);  // the fullscreen toggle, not a return
    frame();
    EXPECT_EQ(world().input().text(), "h\xC3\xA9");
    // 8 and 13 are the ASCII codes of backspace and carriage return. The backspace is reported,
    // not applied, so the text above keeps its é.
    EXPECT_EQ(world().input().keys(), (std::vector<int>{8, 13}));
    EXPECT_FALSE(input().quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(input().quitRequested());
    EXPECT_TRUE(world().input().text().empty());
}

TEST_F(SdlInputTest, LosingFocusCancelsHeldFingersAndReleasesTheButton) {
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1);
    frame();
    // After the focus is lost, the real lift may never arrive, and a finger or button would stay
    // held. So this frame ends both: the touch as Canceled, the button as up. The frame after it
    // has no touch left.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);  // an up after the cancel is not seen again
    frame();
    ASSERT_EQ(world().input().touchCount(), 1);
    EXPECT_EQ(world().input().touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(world().input().mouseUp());
    frame();
    EXPECT_EQ(world().input().touchCount(), 0);
}

TEST_F(SdlInputTest, WindowSizeAndFullscreenFollowTheWindowBackend) {
    // With no window behind the renderer, the size in the event is taken as it is.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 640;
    resize.window.data2 = 480;
    push(resize);
    key(SDLK_F11);  // no window: nothing to toggle
    frame();
    EXPECT_EQ(world().screen().width, 640);
    EXPECT_EQ(world().screen().height, 480);
    EXPECT_FALSE(world().screen().fullscreen);

    auto window = SdlBackend::openWindow({.width = 320, .height = 200, .vsync = false, .hidden = true});
    ASSERT_TRUE(window) << "the offscreen video driver opens windows";
    // The reference is taken before the pointer is moved into the renderer, which owns the backend
    // from then on. It is valid until setBackend(nullptr) at the end.
    SdlBackend& backend = *window;
    world().system<Renderer>().setBackend(std::move(window));
    resize.window.data1 = 9999;  // the drawable size counts, not what the event says
    push(resize);
    frame();
    EXPECT_EQ(world().screen().width, 320);
    EXPECT_EQ(world().screen().height, 200);

    // Mouse positions scale from window units to drawable pixels; here they are equal.
    mouseMotion(20, 50, 0, SDL_GetWindowID(backend.window()));
    frame();
    EXPECT_EQ(world().input().mousePosition(), Vec2(20, 150));

    key(SDLK_F11);
    frame();
    EXPECT_EQ(backend.fullscreen(), world().screen().fullscreen);
    // Alt and Return must flip whatever state F11 left, so the test compares with that state and
    // not with a fixed value.
    const bool after = backend.fullscreen();
    key(SDLK_RETURN, KMOD_RALT);
    frame();
    EXPECT_NE(backend.fullscreen(), after);
    // The harness is destroyed after TearDown, so the backend is let go here, while SDL is still
    // up.
    world().system<Renderer>().setBackend(nullptr);
}

}  // namespace
}  // namespace toy
