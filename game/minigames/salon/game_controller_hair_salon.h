// GameControllerHairSalon: the hair salon's controller. It only makes sure the shared touch
// dispatcher exists, so the salon also plays when it is opened directly, not from the menu.
#pragma once

#include "toy/scene/behaviour.h"

class GameControllerHairSalon : public toy::Behaviour {
    TOY_TYPE(GameControllerHairSalon)

public:
    void onCreate() override;
};
