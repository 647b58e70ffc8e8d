/*
 * Chooses the folder for the program's data, creates it on request and, in browser builds, asks
 * the page to persist changes.
 */
#include "toy/storage/data_paths.h"

#include <pwd.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <system_error>

#include "toy/core/log.h"

namespace toy {

// An empty HOME counts as unset; next comes the user's passwd entry, then the current folder.
std::filesystem::path DataPaths::homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}

DataPaths::DataPaths(std::optional<std::filesystem::path> folder)
    : folder_(folder ? std::move(*folder) : defaultFolder()) {}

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
#ifdef __EMSCRIPTEN__
    // The page mounts its browser storage there before the program starts (web/pre.js).
    return "/data";
#endif
    // A relative XDG_DATA_HOME is invalid by the convention and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With "/x" the result is "/x/toycomputer"; with "x" it is the folder under home below.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "toycomputer";
    return homeFolder() / ".local" / "share" / "toycomputer";
}

void DataPaths::persistChanges() {
#ifdef __EMSCRIPTEN__
    // The hook is called only if the page defines it; other builds do nothing here.
    EM_ASM({ Module.toyPersist&& Module.toyPersist(); });
#endif
}

}  // namespace toy
