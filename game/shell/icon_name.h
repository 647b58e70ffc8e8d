// IconName: the naming rule of the menu's icons. An icon's name split at every "-"
// names the minigame it opens: the second part must start with "Mg" and the scene is
// the second part followed by the third ("icon-Mg-Salon" opens "MgSalon"). Any other
// name opens nothing. The second part alone is the icon's key in the grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

class IconName {
public:
    IconName() = delete;

    // Every part between the dashes, empty parts included.
    static std::vector<std::string> parts(const std::string& name);
    // The minigame scene the name opens; none when it breaks the rule.
    static std::optional<std::string> sceneOf(const std::string& name);
    // The second part, or the whole name when it has no dash.
    static std::string keyOf(const std::string& name);
};
