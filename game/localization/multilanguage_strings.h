// MultilanguageStrings: the strings table ("multilanguage-strings", "Game/" then "Model/"),
// groups of strings per language such as the parental gate's number words. One instance per
// run, made by Init() after the manager (it makes the manager first if needed); lookups
// follow the manager's current language at once. A lookup that finds nothing is one
// warning and an empty string.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localization/language_string_json_frame.h"
#include "localization/multilanguages_string_json_frame.h"
#include "toy/scene/run_static.h"

namespace Model {

class MultilanguageStrings {
public:
    static constexpr const char* FILE_NAME = "multilanguage-strings";

    static inline toy::RunStatic<std::shared_ptr<MultilanguageStrings>> instance;

    static void Init();

    // Loads the table; prefer Init(), which keeps the one instance.
    MultilanguageStrings();

    // String `index` of group `name` in the current language.
    std::string getText(const std::string& name, int index);

    std::string dataText;
    MultilanguagesStringJsonFrame json;
    // Points into `json`.
    const LanguageStringJsonFrame* textData = nullptr;
    std::vector<std::string> hashNames;

private:
    int groupIndex(const std::string& name) const;
};

}  // namespace Model
