/*
 * Base of the paintable UI elements: multiplies its colour by a tint, channel by channel, and
 * takes a point inside its local rectangle as a hit.
 */
#include "toy/ui/graphic.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/ui/rect_layout.h"

namespace toy {

Color Graphic::shownColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

bool Graphic::hits(Vec2 localPoint) const { return RectLayout::localRect(transform()).contains(localPoint); }

void Graphic::describe(Describe& d) { d.field("color", color_).field("raycastTarget", raycastTarget_); }

TOY_REGISTER_ABSTRACT(Graphic);

}  // namespace toy
