// One group of localized strings in the strings table: the group's name and its strings,
// addressed by index. Read from JSON by field name; a missing field keeps its default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Model {

struct GroupStringsJsonArray {
    std::string nameID;
    std::vector<std::string> strings;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GroupStringsJsonArray, nameID, strings)

}  // namespace Model
