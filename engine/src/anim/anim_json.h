// Reading the animation module's content: numbers, and the JSON file a content name
// stands for (colours and vectors: toy/core/json_values.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace toy::anim_json {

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
