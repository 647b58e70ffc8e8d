// SceneLoader: a minimal loader. 1.5 s after its first frame it loads the scene at build
// index `scene` in the background, while its sprite caption's alpha pulses with engine
// time t as 1 - |(t mod 2) - 1| (0 at even seconds, 1 at odd ones).
#pragma once

#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class SceneLoader : public toy::Behaviour {
    TOY_TYPE(SceneLoader)

public:
    static constexpr float LOAD_DELAY = 1.5f;
    static constexpr float PULSE_PERIOD = 2.0f;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;

    int scene = 1;
    toy::Ref<toy::SpriteRenderer> loadingText;
    bool loadScene = false;

private:
    toy::Routine loadAfterDelay();
};
