/*
 * Runs one endless routine that places the object and then waits, until another call ends it.
 * Creation records the rest position, Begin replaces a running shake with a fresh one, and Stop
 * restores that position, so creation must come before either.
 */
#include "minigames/music/shake_instrument.h"

#include <glm/geometric.hpp>

#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(ShakeInstrument);

void ShakeInstrument::describe(toy::Describe& d) {
    d.field("timeTodelay", timeTodelay)
        .field("delay", delay)
        .field("_distance", _distance)
        .field("_delayBetweenShakes", _delayBetweenShakes)
        .method("Begin", &ShakeInstrument::Begin)
        .method("Stop", &ShakeInstrument::Stop);
}

void ShakeInstrument::onCreate() { _startPos = transform().position(); }

void ShakeInstrument::Begin() {
    stopAllRoutines();
    startRoutine("Shake", Shake());
}

void ShakeInstrument::Stop() {
    // The routine ends first, or its next step would move the object off the start again.
    stopAllRoutines();
    transform().setPosition(_startPos);
}

toy::Routine ShakeInstrument::Shake() {
    _timer = 0;
    for (;;) {
        _timer += world().deltaTime();
        // The offset is taken from the start, not from the last position, so steps do not add up
        // to a drift.
        _randomPos = _startPos + randomInsideUnitSphere() * _distance;
        transform().setPosition(_randomPos);
        if (_delayBetweenShakes > 0) {
            if (_timer >= timeTodelay && delay > 0) {
                _timer = 0;
                transform().setPosition(_startPos);
                co_await toy::seconds(delay);
            } else {
                co_await toy::seconds(_delayBetweenShakes);
            }
        } else {
            co_await toy::nextFrame();
        }
    }
}

toy::Vec3 ShakeInstrument::randomInsideUnitSphere() {
    toy::Random& random = world().random();
    for (;;) {
        const toy::Vec3 p(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        // Points outside the unit sphere are drawn again, which keeps the spread even: (0.9, 0.9,
        // 0.9) has squared length 2.43 and is rejected, (0.5, 0.5, 0.5) has 0.75 and passes.
        if (glm::dot(p, p) <= 1) return p;
    }
}
