/*
 * Chooses the folder for the program's data and creates it on request. A folder passed in is used
 * as it is; otherwise XDG_DATA_HOME is tried, then the home folder.
 */
#include "toy/storage/data_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "toy/core/log.h"

namespace toy {
namespace {

std::filesystem::path homeFolder() {
    // An empty HOME counts as unset; the user database comes next and the working folder last.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

DataPaths::DataPaths(std::optional<std::filesystem::path> folder)
    : folder_(folder ? std::move(*folder) : defaultFolder()) {}

// A folder that already exists counts as success. Failure is reported by the return value and a
// warning, not by an exception.
bool DataPaths::ensureExists() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log::warning("Cannot create the data folder ", folder_, ": ", error.message());
        return false;
    }
    return true;
}

std::filesystem::path DataPaths::defaultFolder() {
    // A relative XDG_DATA_HOME is invalid by the convention and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "toycomputer";
    return homeFolder() / ".local" / "share" / "toycomputer";
}

}  // namespace toy
