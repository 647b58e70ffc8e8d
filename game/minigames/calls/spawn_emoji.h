// SpawnEmoji: a pooled emoji or floating item of the video call. While `move` is set it
// rises at `riseSpeed` with a sideways wind and sways; once above `limitY` it grows a
// little, shrinks away and deactivates, which returns it to its pool. The removal runs
// once per appearance: `canDestroy` is set again each time the object is enabled.
#pragma once

#include <functional>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"

class SpawnEmoji : public toy::Behaviour {
    TOY_TYPE(SpawnEmoji)

public:
    using BalloonCallback = std::function<void(toy::Vec2 burstPosition)>;

    static constexpr float riseSpeed = 2.5f;
    static constexpr float rotateSpeed = 4;

    void describe(toy::Describe& d) override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    // Grows a little, shrinks to nothing and goes back to the pool; once per appearance.
    void destroy();
    // Tells `onBurst` where the object was and takes it away at once.
    void burst();
    void setLimitY(float newLimitY) { limitY = newLimitY; }
    void setOnBurst(BalloonCallback callback) { onBurst = std::move(callback); }

    BalloonCallback onBurst;
    float limitY = 200;
    float rotateAmount = 15;
    float angle = 0;
    toy::Vec3 wind{0, 0, 0};
    toy::Vec3 vMove{0, 0, 0};
    bool canDestroy = false;
    bool move = false;
};
