// Float range: a value drawn anew between two ends each time it is used (equal ends
// make a constant). Content writes a number or [min, max].
#pragma once

#include "toy/scene/field_traits.h"
#include "toy/scene/random.h"

namespace toy {

struct FloatRange {
    float min = 0, max = 0;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float low, float high) : min(low), max(high) {}

    float pick(Random& random) const { return min == max ? min : random.range(min, max); }
    bool operator==(const FloatRange&) const = default;
};

template <>
struct FieldTraits<FloatRange> {
    static const FieldOps& ops();
};

}  // namespace toy
