// TouchDispatcher: the front-end both touch dispatchers share over the engine's touch input.
// Once started, while enabled and `active`, it passes each of the frame's touch samples (the
// mouse is finger 10) with its world position to the slots and events, in a fixed order per
// phase, in the frame's touch phase, whatever the order its listeners were made in. No hit
// testing; canceled touches are dropped; subclasses say which touch fingers pass.
#pragma once

#include <functional>

#include "toy/core/math.h"
#include "toy/input/touch_input.h"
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

    static constexpr int kMouseFingerId = toy::TouchInput::kMouseFingerId;

    void describe(toy::Describe& d) override;
    // Subscribes to the touch input: dispatchers hear touches in the order they were made.
    void onCreate() override;
    void onStart() override;

    void SetActive(bool active);
    // Takes every entry of `owner` out of the five events.
    void removeListener(const void* owner);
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
    void hear(const toy::TouchSample& sample);
    void hearMouseHeld(const toy::TouchSample& sample);
    void dispatch(int fingerId, toy::Vec2 position, toy::TouchPhase phase);

    bool started_ = false;
};
