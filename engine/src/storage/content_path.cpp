/*
 * Decides from the text alone whether a name stays below a folder, and joins the two if so.
 */
#include "toy/storage/content_path.h"

#include "toy/core/log.h"

namespace toy {

bool staysInsideFolder(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(name);
    if (path.has_root_name() || path.has_root_directory()) return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would
    // normalise to "b".
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder, std::string_view name,
                                                std::string_view what) {
    if (staysInsideFolder(name)) return folder / std::filesystem::path(name).lexically_normal();
    log::error(what, " '", name, "' is refused: names stay inside ", folder.string());
    return std::nullopt;
}

}  // namespace toy
