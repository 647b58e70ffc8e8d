// Reading the animation module's content: numbers, vectors and colours in the forms
// the render module accepts, and the JSON file a content name stands for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace toy::anim_json {

// [x, y], or one number for both.
std::optional<Vec2> vec2(const nlohmann::json& value);
// "#RRGGBB(AA)" or [r, g, b(, a)].
std::optional<Color> color(const nlohmann::json& value);
// `key` of `def` as a number, `fallback` when absent; none (and one warning naming
// `where`) when it is there but not a number.
std::optional<float> number(const nlohmann::json& def, const char* key, float fallback,
                            const std::string& where);

// The object a content name stands for: <root>/<folder>/<name>.json, else
// <root>/<name>.json (the name may carry ".json"). Logs and returns none when there
// is no such file or it is not a JSON object.
std::optional<nlohmann::json> loadNamed(const std::filesystem::path& root, const std::string& folder,
                                        const std::string& name, const char* what);

}  // namespace toy::anim_json
