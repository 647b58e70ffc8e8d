// Scene and prefab files: a name that stays inside its folder, read as JSON within the depth
// every reader allows. Each failure is one content error line, unless `quiet` (a look ahead at
// a file that the load itself reports on later).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace toy::content_file {

std::optional<std::filesystem::path> path(const std::filesystem::path& folder, const std::string& name,
                                          const char* what, bool quiet = false);
std::optional<nlohmann::json> read(const std::filesystem::path& path, const std::string& label,
                                   bool quiet = false);

}  // namespace toy::content_file
