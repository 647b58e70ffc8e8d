// GameControllerDIYPhoneCase: the decorating scene's controller. It holds the run-wide switch
// that lets stickers hear touches (the painting controller turns it on at its start-up).
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

class GameControllerDIYPhoneCase : public toy::Behaviour {
    TOY_TYPE(GameControllerDIYPhoneCase)

public:
    // While false, stickers ignore touches.
    static inline toy::RunStatic<bool> CanTouchStickers{true};

    void describe(toy::Describe& d) override;
    void Init();

    int stageCounter = 0;
};
