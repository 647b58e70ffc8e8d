/*
 * Decides in each late update whether the cue shows, by comparing the content's height with the
 * scrolled distance plus the window's height. The bob is added to the resting position noted in
 * onStart, so it never drifts.
 */
#include "shell/scroll_cue.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(ScrollCue);

void ScrollCue::describe(toy::Describe& d) {
    d.field("scrollView", scrollView).field("cue", cue).field("bob", bob);
}

void ScrollCue::onStart() {
    if (cue && cue->transform().rect()) rest_ = cue->transform().rect()->anchoredPosition;
}

// Leaves one unit of slack for rounding: content 500 high in a 300 window counts as going on until
// it is scrolled by 199.
bool ScrollCue::moreBelow(const toy::ScrollView& view) {
    const toy::Transform* content = view.content();
    if (!content) return false;
    const float contentHeight = toy::RectLayout::size(*content).y;
    const float windowHeight = toy::RectLayout::size(view.viewport()).y;
    // The content hangs from the window's top; moving it up by its anchored y shows what lies below.
    return view.contentPosition().y + windowHeight < contentHeight - 1;
}

void ScrollCue::onLateUpdate() {
    if (!scrollView || !cue) return;
    const bool show = moreBelow(*scrollView);
    if (cue->activeSelf() != show) cue->setActive(show);
    if (!show || !cue->transform().rect()) return;
    toy::RectData& rect = cue->transform().makeRect();
    // The offset swings between 0 and -bob, so the cue never rises above its resting place.
    rect.anchoredPosition = rest_ + toy::Vec2(0, -std::abs(std::sin(world().time() * 3.0f)) * bob);
}
