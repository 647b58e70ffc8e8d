// UI events: the World's UI event system (world.system<UiEvents>()): the UI raycast, the
// UI-blocking test, and in the frame's pointer phase the pointer notifications of each touch
// (by finger id) and of the mouse (PointerEvent::kMouse; not on phones). Raycasts and
// notifications see the UI as laid out in that phase.
#pragma once

#include <map>
#include <vector>

#include "toy/scene/ref.h"
#include "toy/scene/system.h"
#include "toy/ui/pointer_event.h"

namespace toy {

class Behaviour;
class Canvas;
class InputField;
class ScrollView;

class UiEvents : public System {
public:
    float dragThreshold = 10;

    // Every UI element under a screen point, top first: the graphics that are raycast
    // targets, enabled and active, inside their masks, on the canvases from the top down.
    std::vector<Graphic*> raycast(Vec2 screenPoint);
    // The UI-blocking test: is a UI element under the point?
    bool isPointerOverUi(Vec2 screenPoint);
    // ... under the primary pointer (the first touch, else the mouse).
    bool isPointerOverUi();

    InputField* focused() const;
    // The input fields' side: the field now focused (null: none); the last one ends its editing.
    void setFocus(InputField* field);

    // Root canvases in the order they are drawn, top first.
    std::vector<Canvas*> canvasesTopFirst() const;
    // Kept by the canvases while they are enabled.
    void add(Canvas& canvas);
    void remove(Canvas& canvas);

    // Notifications go to the behaviours of the element under the pointer: the first object
    // from the graphic hit up to its canvas with a behaviour other than graphics, masks and
    // renderers (a button under its label and icon), else the graphic's own object. Down
    // and up go to the element pressed; enter and exit as the pointer comes and goes (a
    // finger enters where it lands and exits where it lifts); click when down and up were
    // on the same element and no drag began between. A pressed pointer that moves
    // dragThreshold pixels drags the scroll view around the element. A press outside the
    // focused input field ends its editing.
    void pointer(World& world) override;

private:
    struct Pointer {
        Ref<SceneObject> hovered, pressed;
        Ref<ScrollView> scroll;
        Vec2 pressPosition{0}, lastPosition{0};
        bool dragging = false;
        bool clickable = false;
    };
    enum class Phase { Down, Held, Up, Cancel, Hover };

    void handle(int id, Vec2 position, Phase phase);
    void hover(Pointer& state, SceneObject* target, PointerEvent e);
    Graphic* topGraphic(Vec2 screenPoint);
    static SceneObject* receiverOf(Graphic* hit);
    static ScrollView* scrollViewAbove(Graphic* hit);
    static void send(SceneObject* target, void (Behaviour::*hook)(const PointerEvent&), PointerEvent e);

    std::vector<Canvas*> canvases_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
};

}  // namespace toy
