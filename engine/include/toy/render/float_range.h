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
    static constexpr const char* kind() { return "range"; }
    static bool read(FloatRange& v, const Json& j, ReadContext& ctx) {
        if (j.is_number()) {
            v = FloatRange(j.get<float>());
            return true;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            v = FloatRange(j[0].get<float>(), j[1].get<float>());
            return true;
        }
        detail::badValue(ctx, kind(), j);
        return false;
    }
    static Json write(const FloatRange& v) {
        return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
    }
    static void copy(FloatRange& dst, const FloatRange& src, const CloneMap&) { dst = src; }
};

}  // namespace toy
