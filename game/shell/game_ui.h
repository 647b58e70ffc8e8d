// GameUI: a marker for a minigame's UI root; it has no fields and does nothing.
#pragma once

#include "toy/scene/behaviour.h"

class GameUI : public toy::Behaviour {
    TOY_TYPE(GameUI)
};
