/*
 * Reads checked numbers out of JSON definitions and finds the JSON object a content name stands
 * for. Failures are logged here and come back as an empty optional.
 */
#include "anim_json.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/storage/content_path.h"

namespace toy::anim_json {

std::optional<float> number(const nlohmann::json& def, const char* key, float fallback,
                            const std::string& where) {
    if (!def.contains(key)) return fallback;
    // A key that is present but null also lands here: the fallback stands in for absent keys
    // alone.
    if (!def[key].is_number()) {
        log::warning(where, ": \"", key, "\" is not a number: ", def[key].dump());
        return std::nullopt;
    }
    return def[key].get<float>();
}

std::optional<nlohmann::json> loadNamed(const std::filesystem::path& root, const std::string& folder,
                                        const std::string& name, const char* what) {
    const std::string file = name.ends_with(".json") ? name : name + ".json";
    if (!pathInside(root, file, std::string("content error: ") + what)) return std::nullopt;
    // The first file that exists decides: if the one in the folder is broken, the lookup ends with
    // a warning and does not go on to the root.
    for (const auto& path : {root / folder / file, root / file}) {
        if (!std::filesystem::is_regular_file(path)) continue;
        std::ifstream in(path);
        // With exceptions off, bad JSON gives a discarded value, tested below.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            log::warning(what, " '", name, "': ", path.string(), " is not a JSON object");
            return std::nullopt;
        }
        return doc;
    }
    log::warning("no ", what, " '", name, "' (", (root / folder / file).string(), ")");
    return std::nullopt;
}

}  // namespace toy::anim_json
