// TouchHandler: the plain touch dispatcher that scenes place on objects; owners set its slots
// or subscribe to its events. Without `multitouch` only touch finger 0 passes (the mouse,
// finger 10, always does). It tells one listener directly (began, moved, ended) while that
// listener exists. Init() makes the shared plain instance, which goes with its scene.
#pragma once

#include "input/touch_dispatcher.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class TouchHandler : public TouchDispatcher {
    TOY_TYPE(TouchHandler)

public:
    static inline toy::RunStatic<toy::Ref<TouchHandler>> instance;

    // Makes sure the shared plain dispatcher exists (object "[TouchHandler]", not persistent).
    static void Init();

    void describe(toy::Describe& d) override;

    // Replaces the one listener told directly.
    void setTouchHandlerInterface(TouchHandlerInterface* listener);

    bool multitouch = false;

protected:
    bool passesFinger(int fingerId) const override { return multitouch || fingerId == 0; }
    void notifyListener(toy::TouchPhase phase, int fingerId, toy::Vec2 position) override;
};
