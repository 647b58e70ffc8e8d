// One language of the strings table: a descriptive name and the string groups, which every
// language lists in the same order. Read from JSON by field name.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/group_strings_json_array.h"

namespace Model {

struct LanguageStringJsonFrame {
    std::string language;
    std::vector<GroupStringsJsonArray> stringsGroups;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LanguageStringJsonFrame, language, stringsGroups)

}  // namespace Model
