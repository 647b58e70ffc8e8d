/*
 * Turns JSON values into engine types and finds the file behind a content name. Types and sizes
 * are checked before each conversion, so arrays of the wrong shape come back as none instead of
 * raising an exception. number() and loadNamed() also log the reason.
 */
#include "anim_json.h"

#include <fstream>

#include "toy/core/log.h"

namespace toy::anim_json {

std::optional<Vec2> vec2(const nlohmann::json& value) {
    if (value.is_number()) return Vec2(value.get<float>());
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return Vec2(value[0].get<float>(), value[1].get<float>());
}

std::optional<Color> color(const nlohmann::json& value) {
    if (value.is_string()) return Color::fromHex(value.get<std::string>());
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Components are taken without clamping, and three of them make an opaque colour: [1, 0, 0]
    // gives alpha 1.
    for (const auto& v : value)
        if (!v.is_number()) return std::nullopt;
    return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f);
}

std::optional<float> number(const nlohmann::json& def, const char* key, float fallback,
                            const std::string& where) {
    // Must come before def[key], since a const nlohmann object may not be indexed with an absent
    // key.
    if (!def.contains(key)) return fallback;
    if (!def[key].is_number()) {
        log::warning(where, ": \"", key, "\" is not a number: ", def[key].dump());
        return std::nullopt;
    }
    return def[key].get<float>();
}

std::optional<nlohmann::json> loadNamed(const std::filesystem::path& root, const std::string& folder,
                                        const std::string& name, const char* what) {
    const std::string file = name.ends_with(".json") ? name : name + ".json";
    // The first file that exists decides: a broken one in the folder ends the search without
    // trying the root.
    for (const auto& path : {root / folder / file, root / file}) {
        if (!std::filesystem::is_regular_file(path)) continue;
        std::ifstream in(path);
        // With exceptions off, a syntax error gives a discarded value, tested below.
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
