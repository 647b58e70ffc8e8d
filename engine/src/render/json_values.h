// Reading the render module's values from content JSON: colours as "#RRGGBB(AA)" or
// [r, g, b(, a)], vectors as [x, y]. None when the value has the wrong form.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace toy::json_values {

inline std::optional<Color> color(const nlohmann::json& value) {
    if (value.is_string()) return Color::fromHex(value.get<std::string>());
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    for (const auto& v : value)
        if (!v.is_number()) return std::nullopt;
    return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f);
}

inline std::optional<Vec2> vec2(const nlohmann::json& value) {
    if (value.is_number()) return Vec2(value.get<float>());
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return Vec2(value[0].get<float>(), value[1].get<float>());
}

}  // namespace toy::json_values
