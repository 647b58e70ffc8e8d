/*
 * Turns resource names into files under the content root's Resources folder and loads them as text
 * or JSON. Requests go through lookup, which returns a file, a problem worth reporting, or neither
 * when nothing matches; the public methods differ in what they log and how they decode. A load
 * that finds no usable file gives an empty optional and a warning. The static methods find the
 * content root itself, from an environment variable, the program's location or the source tree.
 */
#include "toy/storage/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/storage/content_path.h"

// Where an installed program finds its content, from the folder it sits in; the build
// sets it from its install layout.
#ifndef TOY_INSTALLED_CONTENT
#define TOY_INSTALLED_CONTENT "../share/toycomputer"
#endif

namespace toy {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The files beside `path` whose name without extension is `path`'s name.
std::vector<fs::path> filesWithStem(const fs::path& path) {
    std::vector<fs::path> found;
    std::error_code error;
    // The increment also takes the error_code, so a missing folder or a failure midway ends the
    // scan with what was found so far.
    for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end; it.increment(error))
        if (it->path().stem() == path.filename() && isFile(it->path())) found.push_back(it->path());
    return found;
}

struct Lookup {
    std::optional<fs::path> file;
    std::string problem;  // why a path names no file, when that is a content error
};

Lookup lookup(const fs::path& folder, std::string_view path) {
    const fs::path relative(path);
    if (!staysInsideFolder(path))
        return {std::nullopt,
                log::concat("Refused resource path \"", path, "\": it must stay inside ", folder)};
    const fs::path exact = folder / relative.lexically_normal();
    if (isFile(exact)) return {exact, ""};
    // The extension is appended, not replaced, so "level.1" tries "level.1.json"; the order makes
    // .json win over .xml and .txt when several exist.
    for (const char* extension : {".json", ".xml", ".txt"}) {
        fs::path candidate = exact;
        candidate += extension;
        if (isFile(candidate)) return {candidate, ""};
    }
    // Other extensions count only when exactly one file fits: "hero" finds "hero.png", but
    // "hero.png" beside "hero.ogg" is a problem.
    const auto others = filesWithStem(exact);
    if (others.size() == 1) return {others.front(), ""};
    if (others.size() > 1)
        return {std::nullopt,
                log::concat("Resource \"", path, "\" is ambiguous: ", others.size(), " files match")};
    return {};
}

std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::warning("Cannot read resource ", file);
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Resources::Resources(const fs::path& contentRoot) : folder_(contentRoot / "Resources") {}

// Quiet when the file simply does not exist; only a refused or ambiguous path is logged.
std::optional<fs::path> Resources::resolve(std::string_view path) const {
    Lookup found = lookup(folder_, path);
    if (!found.problem.empty()) log::warning(found.problem);
    return found.file;
}

std::optional<fs::path> Resources::locate(std::string_view path) const {
    Lookup found = lookup(folder_, path);
    if (!found.file)
        log::warning(found.problem.empty() ? log::concat("Resource not found: \"", path, "\" in ", folder_)
                                           : found.problem);
    return found.file;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    const auto file = locate(path);
    return file ? readText(*file) : std::nullopt;
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path) const {
    const auto file = locate(path);
    const auto text = file ? readText(*file) : std::nullopt;
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        log::warning("Malformed JSON in ", *file, ": ", e.what());
        return std::nullopt;
    }
}

fs::path Resources::contentRootBeside(const fs::path& program) {
    std::error_code error;
    const fs::path installed = (program.parent_path() / TOY_INSTALLED_CONTENT).lexically_normal();
    if (fs::is_regular_file(installed / "build.json", error)) return installed;
    // Climbs from the program's folder to the nearest ancestor holding "content"; the root is its
    // own parent, so the equality check ends the loop there.
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "content", error)) return folder / "content";
        if (folder == folder.parent_path()) break;
    }
    return {};
}

fs::path Resources::defaultContentRoot() {
    // A non-empty variable wins over the search, and the source tree serves when the program's
    // link cannot be read or the search finds nothing.
    if (const char* env = std::getenv("TOYCOMPUTER_CONTENT"); env && *env) return env;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        if (fs::path found = contentRootBeside(program); !found.empty()) return found;
    return fs::path(TOY_SOURCE_DIR) / "content";
}

}  // namespace toy
