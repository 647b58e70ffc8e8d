// Where the game keeps what it saves between runs (preferences, analytics).
// The folder is $XDG_DATA_HOME/toycomputer, or ~/.local/share/toycomputer when that is
// unset, unless an explicit folder is given. Nothing is created until ensureExists().
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace toy {

class DataPaths {
public:
    explicit DataPaths(std::optional<std::filesystem::path> folder = std::nullopt);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file(std::string_view name) const { return folder_ / name; }
    // Creates the folder and its parents when missing; false with one warning when it cannot.
    bool ensureExists() const;

    static std::filesystem::path defaultFolder();

private:
    std::filesystem::path folder_;
};

}  // namespace toy
