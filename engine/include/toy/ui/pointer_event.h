// PointerEvent: what a UI pointer notification says. Positions are screen pixels from the
// bottom left. `target` is the element the notification is for, `pressed` the element the
// pointer went down on (null while it is up), `hit` the top graphic under the pointer.
#pragma once

#include "toy/core/math.h"

namespace toy {

class Graphic;
class SceneObject;

struct PointerEvent {
    // The pointer id of the mouse; touches use their finger id.
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // since the last frame
    Vec2 pressPosition{0, 0};
    SceneObject* target = nullptr;
    SceneObject* pressed = nullptr;
    Graphic* hit = nullptr;
    bool dragging = false;  // a scroll view took the pointer: no click follows
};

}  // namespace toy
