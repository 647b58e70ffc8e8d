// The user's own folders as the desktop names them: the pictures folder is the one
// XDG_PICTURES_DIR names in user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), read as the
// desktop's own tool reads it but never through a shell, else ~/Pictures. The game's photos
// go in its "Toy Computer" folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace toy {

class UserFolders {
public:
    static std::filesystem::path pictures();
    // Where the game keeps its photos: $TOYCOMPUTER_PHOTOS, else "Toy Computer" in the
    // pictures folder; in a browser "photos" in the data folder, which the page keeps.
    static std::filesystem::path photos();

    // The folder `key` (e.g. "XDG_PICTURES_DIR") names in the text of a user-dirs.dirs file:
    // a double-quoted value that is "$HOME" or starts with "$HOME/" (only that is expanded,
    // to `home`) or is an absolute path; backslash escapes the next character. The last
    // line for the key counts. None when no line gives a value of that form.
    static std::optional<std::filesystem::path> parse(std::string_view text, std::string_view key,
                                                      const std::filesystem::path& home);
};

}  // namespace toy
