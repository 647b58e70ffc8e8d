// TouchSound: the short sound of a touch that does something. Beside a UI button, a world
// button, a touchable object or a touch event on the same scene object, it plays `tag`
// from the scene's AudioManager each time that one acts (a click, a world button's action,
// a finger taken, a tap), at `volume`. With none of them beside it, it says so once and
// stays quiet; Play() also serves scene events.
#pragma once

#include <string>

#include "toy/scene/behaviour.h"

class TouchSound : public toy::Behaviour {
    TOY_TYPE(TouchSound)

public:
    void describe(toy::Describe& d) override;
    void onCreate() override;

    void Play();

    std::string tag = "btn";
    float volume = 0.8f;
};
