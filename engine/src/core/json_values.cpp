/*
 * Reads colours and vectors from the several forms that JSON content may use. A value that does
 * not fit gives an empty optional. Vectors start from a base value, so components that are not
 * mentioned keep what they had.
 */
#include "toy/core/json_values.h"

#include <nlohmann/json.hpp>

namespace toy::json_values {
namespace {

// May have changed part of out when it returns false; vec() therefore works on its own copy. The
// count must not exceed the four names below.
bool readFloats(float* out, int count, const nlohmann::json& value) {
    if (value.is_array()) {
        // [5, 6] read over a base of (1, 2, 3) gives (5, 6, 3); a single element or too many are
        // refused.
        if (value.size() < 2 || int(value.size()) > count) return false;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            out[i] = value[i].get<float>();
        }
        return true;
    }
    if (value.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            auto it = value.find(names[i]);
            // {"y": 5} changes y alone. Other keys are ignored, and an empty object returns the
            // base.
            if (it == value.end()) continue;
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    // A single number fills every component: "scale": 2.
    if (value.is_number()) {
        for (int i = 0; i < count; ++i) out[i] = value.get<float>();
        return true;
    }
    return false;
}

template <class V>
std::optional<V> vec(const nlohmann::json& value, V base) {
    if (!readFloats(&base[0], V::length(), value)) return std::nullopt;
    return base;
}

}  // namespace

std::optional<Color> color(const nlohmann::json& value) {
    if (value.is_string()) return Color::fromHex(value.get<std::string>());
    // Unlike vectors, a colour has no base: it needs three or four numbers, and a missing alpha is
    // 1.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    for (const auto& v : value)
        if (!v.is_number()) return std::nullopt;
    return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f);
}

std::optional<Vec2> vec2(const nlohmann::json& value, Vec2 base) { return vec(value, base); }
std::optional<Vec3> vec3(const nlohmann::json& value, Vec3 base) { return vec(value, base); }
std::optional<Vec4> vec4(const nlohmann::json& value, Vec4 base) { return vec(value, base); }

}  // namespace toy::json_values
