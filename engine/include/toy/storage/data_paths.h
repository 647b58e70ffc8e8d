// Where the game keeps what it saves between runs (preferences, analytics).
// The folder is $XDG_DATA_HOME/toycomputer, or ~/.local/share/toycomputer when that is
// unset, unless an explicit folder is given. Nothing is created until ensureExists().
// In a browser it is /data, held in memory and copied to the page's storage (IndexedDB).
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
    // $HOME, else the account's home folder, else the current folder.
    static std::filesystem::path homeFolder();
    // Makes what was just written last beyond the page (a no-op where files are durable
    // once written): in a browser, copies the in-memory files to the page's storage.
    static void persistChanges();

private:
    std::filesystem::path folder_;
};

}  // namespace toy
