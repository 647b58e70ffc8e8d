// Reads the localized texts file: <languages><language><KEY>text</KEY>...</language>...
// </languages>, one table of texts by key per language, in file order. A key's text is all
// the text inside its element, nested elements included. A broken file is one error line and
// no languages; a repeated key is one warning and the first one counts.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Model {

using LanguageTexts = std::unordered_map<std::string, std::string>;

// `path` names the file in messages.
std::vector<LanguageTexts> readLocalizedTexts(const std::string& xml, const std::string& path);

}  // namespace Model
