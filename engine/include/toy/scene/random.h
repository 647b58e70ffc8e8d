// The run's seeded random source. Integer draws in [a, b) never yield b; real
// draws in [a, b] may yield either end. The same seed gives the same draws.
#pragma once

#include <cstdint>

namespace toy {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    // [a, b) for a < b; a when a == b; (b, a] when b < a.
    int range(int a, int b);
    // [a, b], either end included.
    float range(float a, float b);
    // [0, 1], either end included.
    float value();
    uint64_t next();

private:
    uint64_t state_[4];
};

}  // namespace toy
