/*
 * Gives a UI element its rectangle on creation and places it at once; canvas() looks up the
 * outermost canvas.
 */
#include "toy/ui/ui_behaviour.h"

#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"

namespace toy {

void UiBehaviour::onCreate() {
    transform().makeRect();
    RectLayout::place(transform());
}

Canvas* UiBehaviour::canvas() const { return Canvas::of(transform()); }

}  // namespace toy
