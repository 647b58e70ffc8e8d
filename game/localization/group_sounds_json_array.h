// One group of voice clips in the sound table: the group's name and its clip paths. A path
// is one clip name for every language, or one name per language separated by "|".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Model {

struct GroupSoundsJsonArray {
    std::string nameID;
    std::vector<std::string> paths;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupSoundsJsonArray, nameID, paths)

}  // namespace Model
