// The voice-clip table ("multilanguage-sounds"): its name and its groups of clip paths.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/group_sounds_json_array.h"

namespace Model {

struct MultilanguageSoundJsonFrame {
    std::string name;
    std::vector<GroupSoundsJsonArray> groupSounds;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MultilanguageSoundJsonFrame, name, groupSounds)

}  // namespace Model
