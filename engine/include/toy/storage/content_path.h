// Names that content gives to other files ("bubbles/Ball", "sprites/star.png", a scene on the
// command line) are paths relative to a folder of the content. One that would leave its folder
// (an absolute path, a ".." step, a NUL byte) is refused, so a name can never reach a file
// outside the content.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace toy {

// True when `name` is a relative path that stays inside whatever folder it is joined to.
bool staysInsideFolder(std::string_view name);

// `folder / name`, or empty with one error line ("<what> '<name>' is refused: ...") when the
// name would leave the folder.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view name,
                                                std::string_view what);

}  // namespace toy
