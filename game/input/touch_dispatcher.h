// TouchDispatcher: the per-frame reading both touch dispatchers share. While `active` it
// passes each touch (and, where the mouse stands for a finger, the left button as finger 10)
// with its world position through the main camera to the slots and events, in a fixed order
// per phase. No hit testing; canceled touches are dropped; subclasses say which fingers pass.
#pragma once

#include <functional>
#include <optional>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/input.h"
#include "toy/scene/ref.h"

class TouchHandlerInterface;

class TouchDispatcher : public toy::Behaviour {
    TOY_TYPE(TouchDispatcher)

public:
    using TouchEventCallback = std::function<void(int touchFingerId, toy::Vec2 touchPosition)>;
    using TouchNotification = toy::Event<int, toy::Vec2>;

    static constexpr int kMouseFingerId = 10;

    void describe(toy::Describe& d) override;
    void onUpdate() override;

    void SetActive(bool active);
    // Single slots: each holds one callable (none clears it).
    void onTouchBegan(TouchEventCallback callback);
    void onTouchStationary(TouchEventCallback callback);
    void onTouchMoved(TouchEventCallback callback);
    void onTouchEnded(TouchEventCallback callback);
    void onTouchPressed(TouchEventCallback callback);

    TouchEventCallback touchBeganCallback;
    TouchEventCallback touchStationaryCallback;
    TouchEventCallback touchMovedCallback;
    TouchEventCallback touchEndedCallback;
    // Moved and stationary both.
    TouchEventCallback touchPressedCallback;
    // The one listener the plain dispatcher tells directly.
    toy::Ref<TouchHandlerInterface> touchHandlerInterface;
    TouchNotification touchBegan;
    TouchNotification touchStationary;
    TouchNotification touchMoved;
    TouchNotification touchEnded;
    TouchNotification touchPressed;
    // The mouse's last world position while held and moving.
    toy::Vec3 lastTouchPosition{0, 0, 0};
    bool active = true;

protected:
    virtual bool passesFinger(int fingerId) const = 0;
    // Told after the slots and events of each notification.
    virtual void notifyListener(toy::TouchPhase, int, toy::Vec2) {}

private:
    void readMouse(const toy::Input& input);
    void dispatch(int fingerId, toy::Vec2 position, toy::TouchPhase phase);
    std::optional<toy::Vec3> toWorld(toy::Vec2 screen);

    bool warnedNoCamera_ = false;
};
