/*
 * Feeds SDL events into the world's input. pump() starts the event subsystem on first use and
 * drains the queue; handle() sorts the events into touches, mouse, text, keys, window changes and
 * quit. Touches are tracked in fingers_, which maps SDL's device and finger ids to small numbers
 * from landing until lift or cancel. Positions are converted to screen pixels with y counted from
 * the bottom before they are passed on.
 */
#include "toy/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "toy/core/log.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

constexpr int kBackspace = 8;
constexpr int kReturn = 13;

}  // namespace

SdlInput::~SdlInput() {
    // Pairs with the start in pump(); without one there is nothing to give back.
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInput::pump(World& world) {
    if (!eventsStarted_) {
        // Desktop SDL can turn mouse clicks into touches; the mouse is read as itself.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            log::error("cannot start SDL's events: ", SDL_GetError());
            // The flag stays false, so the next pump() tries again and logs again if it still
            // fails.
            return;
        }
        eventsStarted_ = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(world, event);
}

void SdlInput::handle(World& world, const SDL_Event& event) {
    Input& input = world.input();
    switch (event.type) {
        case SDL_FINGERDOWN:
            // SDL marks touches it made from the mouse with this id; taking them would count a
            // click twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            input.fingerDown(land(event.tfinger.touchId, event.tfinger.fingerId),
                             touchPoint(world, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Only looks the finger up. A motion or an up must not create an entry, or a cancelled
            // finger would come back to life.
            const int id = find(event.tfinger.touchId, event.tfinger.fingerId);
            if (id < 0) break;  // landed before we listened
            const Vec2 at = touchPoint(world, event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERMOTION) {
                input.fingerMove(id, at);
            } else {
                input.fingerUp(id, at);
                // Freed only after the up has been sent, since the number may be given to the next
                // finger that lands.
                lift(id);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // The reverse case: mouse events that SDL made from a touch, which already arrives as
            // a finger.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mouseMove(mousePoint(world, event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The button event carries its own position, so the pointer is brought there before
            // the press or release counts.
            input.mouseMove(mousePoint(world, event.button.windowID, event.button.x, event.button.y));
            input.mouseButton(event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_TEXTINPUT:
            input.typeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            handleKey(world, event);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(world, event);
            break;
        case SDL_QUIT:
            // Only noted here; the rest of the queue is still handled.
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

void SdlInput::handleKey(World& world, const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // A held key would otherwise switch fullscreen back and forth with each repeat.
        if (event.key.repeat) return;
        SdlBackend* backend = windowBackend(world);
        if (!backend) return;
        backend->setFullscreen(!backend->fullscreen());
        // Read back from the backend instead of assumed, so a switch that did not happen leaves
        // the flag true to the window.
        world.screen().fullscreen = backend->fullscreen();
        // Leaves before the return key is passed on, so Alt+Enter does not also act as Enter.
        return;
    }
    // Held keys repeat: holding backspace keeps deleting.
    if (key == SDLK_BACKSPACE) world.input().pressKey(kBackspace);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) world.input().pressKey(kReturn);
}

void SdlInput::handleWindow(World& world, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Screen& screen = world.screen();
            if (SdlBackend* backend = windowBackend(world)) {
                // The drawable size is in pixels, while the event's numbers are in window units,
                // which differ on high-DPI screens. The event is used only when there is no SDL
                // window backend.
                const glm::ivec2 size = backend->drawableSize();
                screen.width = size.x;
                screen.height = size.y;
            } else {
                screen.width = event.window.data1;
                screen.height = event.window.data2;
            }
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The ups of what is held now go to another window: end it here.
            cancelAll(world);
            break;
        default:
            break;
    }
}

// Gives a finger the smallest free number: with 0 and 2 down, the next to land gets 1. A finger
// that is already known keeps its number, so a repeated down adds no second entry.
int SdlInput::land(int64_t touchId, int64_t sdlId) {
    if (const int known = find(touchId, sdlId); known >= 0) return known;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({touchId, sdlId, id});
    return id;
}

// Both ids are compared, so equal finger ids on two touch devices stay apart. -1 means unknown.
int SdlInput::find(int64_t touchId, int64_t sdlId) const {
    for (const Finger& f : fingers_)
        if (f.touchId == touchId && f.sdlId == sdlId) return f.id;
    return -1;
}

void SdlInput::lift(int id) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

// Forgets every finger after cancelling it, so later motions and ups of those fingers find no
// entry and are dropped. The mouse button is released without checking whether it was down.
void SdlInput::cancelAll(World& world) {
    for (const Finger& f : fingers_) world.input().fingerCancel(f.id);
    fingers_.clear();
    world.input().mouseButton(false);
}

Vec2 SdlInput::touchPoint(World& world, float x, float y) const {
    // SDL gives touches as fractions of the window, y down.
    const Screen& screen = world.screen();
    // On a screen 800 high, a touch at y 0.25 lands at 600.
    return {x * float(screen.width), (1.0f - y) * float(screen.height)};
}

Vec2 SdlInput::mousePoint(World& world, uint32_t windowId, int x, int y) const {
    // The mouse comes in window units, which high-DPI screens scale to more pixels.
    const Screen& screen = world.screen();
    // Stays at 1 when the window is gone or reports no size, which also avoids dividing by 0.
    Vec2 scale{1, 1};
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) scale = {float(screen.width) / float(w), float(screen.height) / float(h)};
    // For an 800 by 600 window on a 1600 by 1200 pixel screen the scale is 2, so a mouse at (100,
    // 50) lands at (200, 1100).
    return {float(x) * scale.x, float(screen.height) - float(y) * scale.y};
}

// Null without a renderer, with another kind of backend, or before the backend has a window, so
// callers must check.
SdlBackend* SdlInput::windowBackend(World& world) {
    Renderer* renderer = world.findSystem<Renderer>();
    auto* backend = renderer ? dynamic_cast<SdlBackend*>(&renderer->backend()) : nullptr;
    return backend && backend->window() ? backend : nullptr;
}

}  // namespace toy
