/*
 * Works out where the user's pictures and the program's photos go. pictures() reads user-dirs.dirs
 * through RegularFile and hands the text to parse, falling back to Pictures in the home folder
 * when the file or a usable entry is lacking. photos() lets an environment variable override
 * everything, then builds on pictures() or, in an Emscripten build, on the default data folder.
 */
#include "toy/storage/user_folders.h"

#include <cstdlib>
#include <string>

#include "toy/storage/data_paths.h"
#include "toy/storage/regular_file.h"

namespace toy {
namespace {

// A few lines of names; anything much bigger is not this file.
constexpr size_t kMaxDirsFileSize = 64 * 1024;

// A backslash keeps the next character literally, so "a\"b" yields a"b; text after the closing
// quote is ignored.
std::optional<std::string> quotedValue(std::string_view rest) {
    if (rest.empty() || rest.front() != '"') return std::nullopt;
    std::string value;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') return value;
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        value += rest[i];
    }
    return std::nullopt;  // no closing quote
}

std::filesystem::path configFolder(const std::filesystem::path& home) {
    // A relative XDG_CONFIG_HOME is invalid by the convention and is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    return home / ".config";
}

}  // namespace

std::optional<std::filesystem::path> UserFolders::parse(std::string_view text, std::string_view key,
                                                        const std::filesystem::path& home) {
    // Later usable lines replace earlier ones, while an unusable line leaves the previous result
    // standing.
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The equals sign must directly follow the key, so a longer name that merely starts with
        // it does not match.
        if (!line.starts_with(key) || line.substr(key.size()).find('=') != 0) continue;
        const auto value = quotedValue(line.substr(key.size() + 1));
        if (!value) continue;
        // Only home-based or absolute values count: with home /home/u, "$HOME/Pics" becomes
        // /home/u/Pics, and "Pics" is skipped.
        const std::string_view v = *value;
        if (v == "$HOME")
            found = home;
        else if (v.starts_with("$HOME/"))
            found = home / std::filesystem::path(std::string(v.substr(6)));
        else if (v.starts_with('/'))
            found = std::filesystem::path(std::string(v));
    }
    return found;
}

std::filesystem::path UserFolders::pictures() {
    const std::filesystem::path home = DataPaths::homeFolder();
    std::string text;
    if (RegularFile::read(configFolder(home) / "user-dirs.dirs", text, kMaxDirsFileSize) ==
        RegularFile::Result::Read)
        if (auto named = parse(text, "XDG_PICTURES_DIR", home)) return *named;
    return home / "Pictures";
}

std::filesystem::path UserFolders::photos() {
    if (const char* chosen = std::getenv("TOYCOMPUTER_PHOTOS"); chosen && *chosen) return chosen;
#ifdef __EMSCRIPTEN__
    return DataPaths::defaultFolder() / "photos";
#else
    return pictures() / "Toy Computer";
#endif
}

}  // namespace toy
