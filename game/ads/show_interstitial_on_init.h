// ShowInterstitialOnInit: marks its scene as an ad occasion. Before the first frame (and,
// with LOCAL, each time it is enabled, that one first) it hands the occasion to the ads
// manager's interstitial pacing; the first AFTER occasions of a run only count in TIMES.
// Without an ads manager nothing happens, not even the count.
#pragma once

#include "toy/scene/behaviour.h"
#include "toy/scene/run_static.h"

class ShowInterstitialOnInit : public toy::Behaviour {
    TOY_TYPE(ShowInterstitialOnInit)

public:
    static constexpr int AFTER = 1;

    static inline toy::RunStatic<int> TIMES{0};

    void describe(toy::Describe& d) override;
    void onEnable() override;
    void onStart() override;

    bool LOCAL = false;

private:
    void occasion();
};
