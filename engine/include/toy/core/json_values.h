// Colours and vectors as content writes them, for every reader of content JSON.
// Each returns none when the value has another form; the caller names the place
// in its own error line.
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace toy::json_values {

// "#RRGGBB(AA)" or [r, g, b(, a)] in 0..1.
std::optional<Color> color(const nlohmann::json& value);

// [x, y(, z(, w))] up to the vector's size, {"x": .., "y": ..}, or one number for
// every component. Components the value leaves out keep those of `base`.
std::optional<Vec2> vec2(const nlohmann::json& value, Vec2 base = Vec2(0));
std::optional<Vec3> vec3(const nlohmann::json& value, Vec3 base = Vec3(0));
std::optional<Vec4> vec4(const nlohmann::json& value, Vec4 base = Vec4(0));

}  // namespace toy::json_values
