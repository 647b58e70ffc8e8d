// TouchHandlerExtended: the minigames' touch dispatcher, one persistent shared instance made
// on demand by Init() (object "[TouchHandler]"); a second one destroys its own object at
// creation. It passes every finger. Listeners (TouchHandlerInterface) register before their
// first frame and hear everything through the five events, in registration order.
#pragma once

#include "input/touch_dispatcher.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class TouchHandlerExtended : public TouchDispatcher {
    TOY_TYPE(TouchHandlerExtended)

public:
    static inline toy::RunStatic<toy::Ref<TouchHandlerExtended>> instance;

    // Makes sure the shared dispatcher exists; an existing one is made active again.
    static void Init();

    void onCreate() override;

    // Each registration binds the listener's five operations to the five events once.
    void setTouchHandlerInterface(TouchHandlerInterface* listener);
    // Takes out one registration.
    void removeTouchHandlerInterface(TouchHandlerInterface* listener);

protected:
    bool passesFinger(int) const override { return true; }
};
