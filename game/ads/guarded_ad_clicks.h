// GuardedAdClicks: puts the ads' click-through behind the parental gate. While enabled it is
// the ads layer's click guard: a tap on a banner or an interstitial opens `gate`, and only a
// passed gate lets the ad's link open; a failed or closed gate opens nothing. It sits on the
// run's ads manager, whose gate is drawn above a full-screen ad.
#pragma once

#include "ads/parental_control.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

class GuardedAdClicks : public toy::Behaviour {
    TOY_TYPE(GuardedAdClicks)

public:
    void describe(toy::Describe& d) override;
    void onEnable() override;
    void onDisable() override;

    toy::Ref<Model::ParentalControl> gate;

    // The one that guards now; none when no enabled guard is left.
    static inline toy::RunStatic<toy::Ref<GuardedAdClicks>> guard;
};
