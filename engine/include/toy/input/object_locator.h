// Where a named object is on the screen, for automation scripts: the centre of its
// rectangle when it is a UI element on a canvas (as the canvas laid it out this frame),
// else its world position seen through the main camera. Screen pixels from the bottom
// left. Only objects active in the scene are found.
#pragma once

#include <optional>
#include <string>

#include "toy/core/math.h"
#include "toy/render/rect.h"

namespace toy {

class Transform;
class World;

class ObjectLocator {
public:
    // `nameOrPath` is a name ("Sponge") or a path from a root ("Canvas/Panel/Button").
    // None when it cannot be placed; `error` then says why.
    static std::optional<Vec2> screenPoint(World& world, const std::string& nameOrPath, std::string& error);
    // The screen box of a UI element on a canvas; none for anything else.
    static std::optional<Rect> uiScreenRect(const Transform& element);
};

}  // namespace toy
