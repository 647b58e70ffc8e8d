// Snapshot: what a picture of part of the world shows. The drawables under the chosen
// objects (every drawable when none are chosen), as they stand now, seen in a world
// rectangle, drawn on a background at a pixel width (the height follows the rectangle's
// shape), in the order a camera draws them. Renderer::snapshot() draws it apart from the
// frame, so the screen is not touched and objects over them (a cover, the tools) stay out.
#pragma once

#include <vector>

#include "toy/core/color.h"
#include "toy/render/rect.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

namespace toy {

struct Snapshot {
    Rect area;
    int width = 0;
    Color background = Color::clear();
    std::vector<Ref<SceneObject>> subjects;
    int cullingMask = -1;  // bit n set: objects in layer n are drawn

    // The image's height for `width`: at least one pixel.
    int height() const;
};

}  // namespace toy
