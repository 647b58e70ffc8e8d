// The strings table ("multilanguage-strings"): its name and one entry per language, in
// language index order. The field keeps the table's own spelling, "laguages".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/language_string_json_frame.h"

namespace Model {

struct MultilanguagesStringJsonFrame {
    std::string name;
    std::vector<LanguageStringJsonFrame> laguages;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MultilanguagesStringJsonFrame, name, laguages)

}  // namespace Model
