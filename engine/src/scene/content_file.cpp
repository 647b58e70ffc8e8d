/*
 * Turns a content name into a path, and a path into a JSON document, with an empty optional for
 * each failure. The name is checked in path(); read() opens whatever path it is given.
 */
#include "content_file.h"

#include <fstream>

#include "toy/core/json_depth.h"
#include "toy/core/log.h"
#include "toy/storage/content_path.h"

namespace toy::content_file {

std::optional<std::filesystem::path> path(const std::filesystem::path& folder, const std::string& name,
                                          const char* what, bool quiet) {
    if (quiet) {
        if (!staysInsideFolder(name + ".json")) return std::nullopt;
        return folder / std::filesystem::path(name + ".json").lexically_normal();
    }
    return pathInside(folder, name + ".json", what);
}

std::optional<nlohmann::json> read(const std::filesystem::path& path, const std::string& label, bool quiet) {
    std::error_code error;
    std::ifstream in;
    // Only regular files are opened, as a folder can open as a stream on some platforms. The
    // error_code form does not throw.
    if (std::filesystem::is_regular_file(path, error)) in.open(path);
    if (!in.is_open()) {
        if (!quiet) log::error("content error: ", label, ": file not found (", path.string(), ")");
        return std::nullopt;
    }
    // No callback, no exceptions, comments allowed: malformed text comes back as a discarded
    // value.
    auto doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        if (!quiet) log::error("content error: ", label, ": malformed JSON");
        return std::nullopt;
    }
    if (!jsonDepthWithin(doc)) {
        if (!quiet)
            log::error("content error: ", label, ": nested deeper than ", kMaxJsonDepth,
                       " levels; not loaded");
        return std::nullopt;
    }
    return doc;
}

}  // namespace toy::content_file
