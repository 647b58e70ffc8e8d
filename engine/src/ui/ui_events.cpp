/*
 * Turns touches and the mouse into hover, press, click and scroll calls on UI objects. pointer
 * passes each contact to handle, which finds the top graphic, picks the object that should receive
 * the event and advances the state kept for that pointer between frames. Canvases add themselves
 * when enabled and leave when disabled; raycast walks them top first and reads the lists they
 * gathered for painting. At most one InputField holds the focus, and moving it ends the previous
 * field's edit.
 */
#include "toy/ui/ui_events.h"

#include <algorithm>
#include <exception>

#include "toy/core/log.h"
#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/render/renderer.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/graphic.h"
#include "toy/ui/input_field.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/scroll_view.h"

namespace toy {
namespace {

// How canvases stack, top first: overlays over camera canvases, then by the order the
// Renderer draws them in, then the one drawn last.
struct Stacking {
    bool overlay;
    float cameraDepth;
    int layer, order;
    float z;
    uint64_t drawn;

    // The first differing key decides. Equal keys give false, as sorting requires, and a smaller z
    // lies on top.
    bool above(const Stacking& o) const {
        if (overlay != o.overlay) return overlay;
        if (cameraDepth != o.cameraDepth) return cameraDepth > o.cameraDepth;
        if (layer != o.layer) return layer > o.layer;
        if (order != o.order) return order > o.order;
        if (z != o.z) return z < o.z;
        return drawn > o.drawn;
    }
};

}  // namespace

void UiEvents::add(Canvas& canvas) {
    // A canvas listed twice would report its graphics twice in raycast.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiEvents::remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiEvents::canvasesTopFirst() const {
    std::vector<std::pair<Stacking, Canvas*>> ranked;
    for (Canvas* c : canvases_) {
        // Graphics of a nested canvas are already in the outermost canvas's list.
        if (c->isNested()) continue;
        Camera* cam = c->targetCamera();
        int layer = 0;
        if (cam) layer = c->world().system<Renderer>().sortingLayers().index(c->sortingLayerName());
        ranked.push_back({{cam == nullptr, cam ? cam->depth() : 0.0f, layer, c->sortingOrder(),
                           c->transform().position().z, c->drawSequence()},
                          c});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first.above(b.first); });
    std::vector<Canvas*> out;
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
}

std::vector<Graphic*> UiEvents::raycast(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvasesTopFirst()) {
        canvas->refreshIfStale();
        if (!canvas->coversScreenPoint(screenPoint)) continue;
        const Vec3 world = canvas->screenToWorld(screenPoint);
        const auto& items = canvas->items();
        // Items are in paint order, so walking backwards yields the topmost graphic first.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
            // Clips are built from world boxes, so the test uses the world point; the masked part
            // of a graphic cannot be hit.
            if (it->clip && !it->clip->contains(Vec2(world))) continue;
            const auto local = RectLayout::toLocal(g->transform(), Vec2(world));
            if (local && g->hits(*local)) hits.push_back(g);
        }
    }
    return hits;
}

Graphic* UiEvents::topGraphic(Vec2 screenPoint) {
    const auto hits = raycast(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool UiEvents::isPointerOverUi(Vec2 screenPoint) { return topGraphic(screenPoint) != nullptr; }

bool UiEvents::isPointerOverUi() {
    if (!World::exists()) return false;
    Vec2 position;
    bool down = false;
    World::current().input().primaryPointer(position, down);
    return isPointerOverUi(position);
}

InputField* UiEvents::focused() const { return focused_.get(); }

void UiEvents::setFocus(InputField* field) {
    InputField* previous = focused_.get();
    // Stored before deactivate runs: the previous field then sees that it no longer holds the
    // focus and does not clear the new one.
    focused_ = field;
    if (previous && previous != field) previous->deactivate();
}

// Climbs from the hit graphic to the nearest object with an active behaviour that takes pointer
// events, so a press on a button's label reaches the button. Drawables do not count, while
// behaviours outside the UI classes do. If none is found up to the first canvas, the hit object
// itself receives the event.
SceneObject* UiEvents::receiverOf(Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        SceneObject& o = t->object();
        for (const auto& c : o.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || !b->isActiveAndEnabled() || dynamic_cast<Drawable*>(b)) continue;
            auto* ui = dynamic_cast<UiBehaviour*>(b);
            if (!ui || ui->receivesPointer()) return &o;
        }
        // Checked after the components, so behaviours on the canvas's own object still get their
        // chance.
        if (o.getComponent<Canvas>()) break;
    }
    return &hit->object();
}

ScrollView* UiEvents::scrollViewAbove(Graphic* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (ScrollView* s : t->object().getComponents<ScrollView>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UiEvents::send(SceneObject* target, void (Behaviour::*hook)(const PointerEvent&), PointerEvent e) {
    if (!target) return;
    e.target = target;
    // Handles: a handler may add or remove components of the element.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : target->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.push_back(b);
    for (const auto& ref : receivers) {
        Behaviour* b = ref.get();
        // Tested again for each receiver, since an earlier handler may have destroyed or disabled
        // it.
        if (!b || !b->isActiveAndEnabled()) continue;
        // One handler's exception is logged and the remaining receivers still get the event.
        try {
            (b->*hook)(e);
        } catch (const std::exception& ex) {
            log::error("exception in ", b->typeName(), " UI pointer notification on '", b->name(),
                       "': ", ex.what());
        }
    }
}

void UiEvents::hover(Pointer& state, SceneObject* target, PointerEvent e) {
    SceneObject* hovered = state.hovered.get();
    if (hovered == target) return;
    state.hovered = target;
    send(hovered, &Behaviour::onUiPointerExit, e);
    send(target, &Behaviour::onUiPointerEnter, e);
}

void UiEvents::handle(int id, Vec2 position, Phase phase) {
    // Creates the entry on a pointer's first event; the reference is used until the end of the
    // function.
    Pointer& state = pointers_[id];
    Graphic* hit = topGraphic(position);
    SceneObject* target = receiverOf(hit);
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    // A new press has no earlier position to measure from, so its delta is zero.
    e.delta = phase == Phase::Down ? Vec2(0) : position - state.lastPosition;
    e.hit = hit;
    state.lastPosition = position;

    if (phase == Phase::Down) {
        state.pressPosition = position;
        state.pressed = target;
        state.clickable = true;
        state.dragging = false;
        state.scroll = scrollViewAbove(hit);
        // Pressing anything but the focused field ends its edit before the press is delivered.
        if (InputField* field = focused_.get(); field && &field->object() != target) setFocus(nullptr);
    }
    // Read after the Down block, so a press event already carries its own position and target.
    e.pressPosition = state.pressPosition;
    e.pressed = state.pressed.get();
    hover(state, target, e);
    if (phase == Phase::Down) send(target, &Behaviour::onUiPointerDown, e);

    if (phase == Phase::Held) {
        ScrollView* scroll = state.scroll.get();
        // Until the pointer has moved dragThreshold from the press, it may still be a click.
        // Crossing it starts the scroll once and rules the click out, so letting go after
        // scrolling does not activate a button.
        if (scroll && !state.dragging && glm::length(position - state.pressPosition) >= dragThreshold) {
            state.dragging = true;
            state.clickable = false;
            e.dragging = true;
            scroll->beginDrag(e);
        }
        e.dragging = state.dragging;
        if (scroll && state.dragging) scroll->drag(e);
    }

    if (phase == Phase::Up || phase == Phase::Cancel) {
        e.dragging = state.dragging;
        SceneObject* pressed = state.pressed.get();
        // The release goes to the object that was pressed, even if the pointer has left it. A
        // click also needs the release to land on that same object, and a cancelled touch does not
        // click.
        send(pressed, &Behaviour::onUiPointerUp, e);
        if (phase == Phase::Up && state.clickable && pressed && pressed == target)
            send(target, &Behaviour::onUiPointerClick, e);
        if (ScrollView* scroll = state.scroll.get(); scroll && state.dragging) scroll->endDrag(e);
        state.pressed = nullptr;
        state.scroll = nullptr;
        state.dragging = state.clickable = false;
        // A lifted finger is gone; the mouse stays and keeps hovering.
        if (id != PointerEvent::kMouse) {
            // The exit must be sent before the erase, which destroys the entry that state refers
            // to.
            hover(state, nullptr, e);
            pointers_.erase(id);
        }
    }
}

void UiEvents::pointer(World& world) {
    for (Canvas* canvas : canvases_) canvas->refreshIfStale();
    const Input& input = world.input();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                handle(t.fingerId, t.position, Phase::Down);
                break;
            case TouchPhase::Ended:
                handle(t.fingerId, t.position, Phase::Up);
                break;
            case TouchPhase::Canceled:
                handle(t.fingerId, t.position, Phase::Cancel);
                break;
            default:
                // A finger without an entry is ignored, because handle would create one for a
                // touch that never began here.
                if (pointers_.count(t.fingerId)) handle(t.fingerId, t.position, Phase::Held);
        }
    }
    if (input.platform() == PlatformKind::Phone) return;
    // With no button active the mouse is still handled, so enter and exit follow its movement.
    Phase mouse = Phase::Hover;
    if (input.mouseDown())
        mouse = Phase::Down;
    else if (input.mouseUp())
        mouse = Phase::Up;
    else if (input.mouseHeld())
        mouse = Phase::Held;
    handle(PointerEvent::kMouse, input.mousePosition(), mouse);
}

}  // namespace toy
