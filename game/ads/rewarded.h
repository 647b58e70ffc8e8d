// Rewarded: the settings of a rewarded ad (units per platform, AutoLoad) and the
// scene-bound events that content wires for one. It loads and shows nothing itself:
// the ads layer serves no rewarded format, and no part of the game asks for one.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"

class Rewarded : public toy::Behaviour {
    TOY_TYPE(Rewarded)

public:
    void describe(toy::Describe& d) override;

    std::string Android;
    std::string IOS;
    bool AutoLoad = false;
    toy::Event<> AdLoaded;
    toy::Event<> AdFailedToLoad;
    toy::Event<> OnAdOpening;
    toy::Event<> AdFailedToShow;
    toy::Event<> AdClosed;
    toy::Event<> UserEarnedReward;
};
