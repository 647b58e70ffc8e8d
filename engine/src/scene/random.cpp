/*
 * Generates repeatable pseudo-random numbers: a seed is spread over the state words, and both
 * ranges and the unit float draw from next().
 */
#include "toy/scene/random.h"

namespace toy {
namespace {

uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// The local seed moves on with each word, so the words differ and even seed 0 can't give the
// all-zero state that next() would never leave.
void Random::setSeed(uint64_t seed) {
    for (auto& s : state_) s = splitMix(seed);
}

// xoshiro256**: small, fast and the same on every platform.
uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// Includes a and excludes b either way round: range(5, 2) has low 3 and span 3, giving 3 to 5.
int Random::range(int a, int b) {
    if (a == b) return a;
    const bool reversed = b < a;
    const int64_t low = reversed ? int64_t(b) + 1 : a;
    const uint64_t span = uint64_t(reversed ? int64_t(a) - b : int64_t(b) - a);
    return int(low + int64_t(next() % span));
}

float Random::value() {
    // 24 bits over [0, 2^24 - 1] / (2^24 - 1): both 0 and 1 can come out.
    constexpr uint32_t kMax = (1u << 24) - 1;
    return float(uint32_t(next() >> 40)) / float(kMax);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

}  // namespace toy
