// TouchGameObject: follows one finger on its own scene object: takes a finger that lands on
// it (or, with `touchFromOut`, slides onto it while it is free), claims it in `fingerIds`,
// and lets it go when it slides off or lifts anywhere. Companions use the two callback slots;
// the scene binds `onTouched`/`offTouched`. With `forceThroughUI` off, touches over UI are ignored.
#pragma once

#include <functional>

#include "input/touch_handler_interface.h"
#include "toy/physics/raycast_hit2d.h"
#include "toy/scene/event.h"

class TouchGameObject : public TouchHandlerInterface {
    TOY_TYPE(TouchGameObject)

public:
    using TouchEventCallback = std::function<void(int touchFingerId, toy::Vec2 touchPosition)>;

    void describe(toy::Describe& d) override;
    // Re-enabling forces the object free; the claimed-finger list stays as it is.
    void onEnable() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void ontouchStationary(int, toy::Vec2) override {}
    void onTouchMoved(int, toy::Vec2) override {}
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchPressed(int touchFingerId, toy::Vec2 touchPosition) override;

    // The companion slots; each holds one callable.
    void onTouchBegan(TouchEventCallback callback);
    void onTouchEnded(TouchEventCallback callback);
    void setThroughUI(bool throughUI);

    bool touchFromOut = true;
    toy::Event<> onTouched;
    toy::Event<> offTouched;
    // The last point query.
    toy::RaycastHit2D touchOn;
    bool forceThroughUI = true;
    // True while the object holds no finger.
    bool isOutGameObject = true;
    // True while a finger that began on the object holds it.
    bool isTouching = false;
    TouchEventCallback touchBeganCallback;
    TouchEventCallback touchEndedCallback;

private:
    // The point query; true when it hit this object.
    bool queryHitsThis(toy::Vec2 touchPosition);
    bool blockedByUI();
    void take(int touchFingerId, toy::Vec2 touchPosition);
    void letGo(int touchFingerId, toy::Vec2 touchPosition);
};
