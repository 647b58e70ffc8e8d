/*
 * Cuts names at the dashes and builds the scene name or grid key from the pieces.
 */
#include "shell/icon_name.h"

std::vector<std::string> IconName::parts(const std::string& name) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t dash = name.find('-', start);
        // Without a further dash the rest is taken whole: "a--b" gives "a", "" and "b".
        out.push_back(name.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) return out;
        start = dash + 1;
    }
}

std::optional<std::string> IconName::sceneOf(const std::string& name) {
    const std::vector<std::string> p = parts(name);
    // The size test comes first, so p[1] and p[2] exist below.
    if (p.size() < 3 || !p[1].starts_with("Mg")) return std::nullopt;
    return p[1] + p[2];
}

std::string IconName::keyOf(const std::string& name) {
    const std::vector<std::string> p = parts(name);
    // parts() returns at least one piece, even for an empty name.
    return p.size() > 1 ? p[1] : p[0];
}
