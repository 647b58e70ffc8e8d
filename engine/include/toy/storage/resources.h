// Text and JSON files under the content root's Resources folder, named by a relative path
// that may leave out the extension ("Game/multilanguage-strings"). A path that tries to leave
// the folder is refused with one warning; a file that cannot be loaded is one log line.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace toy {

class Resources {
public:
    explicit Resources(const std::filesystem::path& contentRoot);

    const std::filesystem::path& folder() const { return folder_; }
    // The file a path names: the exact path, else with .json, .xml or .txt added, else the
    // one file whose name without extension matches. Empty when there is none (quietly) or
    // when several files match (one warning).
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    bool exists(std::string_view path) const { return resolve(path).has_value(); }
    // The loads log one line naming the path or file when it is missing, unreadable or
    // (for JSON) malformed, with the parser's message.
    std::optional<std::string> loadText(std::string_view path) const;
    std::optional<nlohmann::json> loadJson(std::string_view path) const;

    // $TOYCOMPUTER_CONTENT, else contentRootBeside() the running program, else the source
    // tree's content/.
    static std::filesystem::path defaultContentRoot();
    // The content of the program at `program`: the installed layout's (bin/toycomputer with
    // share/toycomputer/build.json), else a content/ folder beside it or in a folder above it
    // (a build tree). Empty when there is neither.
    static std::filesystem::path contentRootBeside(const std::filesystem::path& program);

private:
    // resolve() that also reports a missing file, for the loads.
    std::optional<std::filesystem::path> locate(std::string_view path) const;

    std::filesystem::path folder_;
};

}  // namespace toy
