// ShakeInstrument: jitters its scene object about the world position it had at creation,
// a random step within `_distance` each frame (or every `_delayBetweenShakes` seconds,
// resting at the start for `delay` once `timeTodelay` has gathered), until Stop() puts
// it back. The music studio's album cover shakes this way while a song plays.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"

class ShakeInstrument : public toy::Behaviour {
    TOY_TYPE(ShakeInstrument)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;

    void Begin();
    void Stop();

    toy::Vec3 _startPos{0, 0, 0};
    float _timer = 0;
    toy::Vec3 _randomPos{0, 0, 0};
    float timeTodelay = 0.3f;
    float delay = 0.3f;
    float _distance = 0.1f;
    float _delayBetweenShakes = 0;

private:
    toy::Routine Shake();
    toy::Vec3 randomInsideUnitSphere();
};
