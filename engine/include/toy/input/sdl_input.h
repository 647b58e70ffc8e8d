// SdlInput: SDL's event queue turned into the World's input. The program calls pump()
// just before each world.step(), so the frame's Input sees everything that happened
// since the last one. Positions become screen pixels from the bottom left; SDL's finger
// ids become 0, 1, 2... (the lowest free one when a finger lands). Mouse events that SDL
// makes up from touches, and touches it makes up from the mouse, are dropped, so nothing
// counts twice. F11 and Alt+Enter toggle fullscreen through the window backend.
#pragma once

#include <cstdint>
#include <vector>

#include "toy/core/math.h"
#include "toy/scene/system.h"

union SDL_Event;

namespace toy {

class SdlBackend;

class SdlInput : public System {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Translates every pending SDL event (starting SDL's event system on first use).
    void pump(World& world);
    // Translates one event, as pump() does.
    void handle(World& world, const SDL_Event& event);

    // The window was closed (or the process was asked to quit).
    bool quitRequested() const { return quitRequested_; }

private:
    struct Finger {
        int64_t touchId;
        int64_t sdlId;
        int id;
    };

    int land(int64_t touchId, int64_t sdlId);
    int find(int64_t touchId, int64_t sdlId) const;
    void lift(int id);
    void cancelAll(World& world);

    Vec2 touchPoint(World& world, float x, float y) const;
    Vec2 mousePoint(World& world, uint32_t windowId, int x, int y) const;
    void handleKey(World& world, const SDL_Event& event);
    void handleWindow(World& world, const SDL_Event& event);
    static SdlBackend* windowBackend(World& world);

    std::vector<Finger> fingers_;
    bool quitRequested_ = false;
    bool eventsStarted_ = false;
};

}  // namespace toy
