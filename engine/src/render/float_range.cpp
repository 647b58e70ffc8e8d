/*
 * Reads and writes a FloatRange as JSON, either as one number or as a [min, max] pair, and offers
 * both functions to the field system.
 */
#include "toy/render/float_range.h"

#include <nlohmann/json.hpp>

namespace toy {
namespace {

// A value of another form is reported through ctx and leaves the range as it was.
bool readRange(void* value, const Json& j, ReadContext& ctx) {
    FloatRange& v = *static_cast<FloatRange*>(value);
    if (j.is_number()) {
        v = FloatRange(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = FloatRange(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    detail::badValue(ctx, "range", j);
    return false;
}

Json writeRange(const void* value) {
    const FloatRange& v = *static_cast<const FloatRange*>(value);
    // Equal ends shrink to one number: 2 to 2 is written as 2, 1 to 3 as [1, 3].
    return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

}  // namespace

const FieldOps& FieldTraits<FloatRange>::ops() {
    static const FieldOps ops = ownFieldOps<FloatRange>("range", &readRange, &writeRange);
    return ops;
}

}  // namespace toy
