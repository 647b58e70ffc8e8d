// Where a named object is on the screen, for automation scripts: the centre of its UI
// rectangle when it is a UI element (the top UI element of a tree spans the screen),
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
struct Screen;

class ObjectLocator {
public:
    // `nameOrPath` is a name ("Sponge") or a path from a root ("Canvas/Panel/Button").
    // None when it cannot be placed; `error` then says why.
    static std::optional<Vec2> screenPoint(World& world, const std::string& nameOrPath, std::string& error);
    // The screen rectangle of a UI element, laid out from its anchors up its parents.
    static Rect uiRect(const Transform& element, const Screen& screen);
};

}  // namespace toy
