/*
 * Loads the strings table for all languages once and answers lookups by group name and string
 * index. A group name is turned into a position through a list built at load time, and that
 * position is then used in whichever language is current. This works because the languages list
 * their groups in the same order.
 */
#include "localization/multilanguage_strings.h"

#include <nlohmann/json.hpp>

#include "localization/multilanguage_file.h"
#include "localization/multilanguage_manager.h"
#include "toy/core/log.h"

namespace Model {
namespace {

// Asked anew at each lookup, so a language change takes effect without reloading; without a
// manager it is English.
int currentLanguage() {
    MultilanguageManager* manager = MultilanguageManager::instance.get().get();
    return manager ? manager->language() : MultilanguageManager::ENG;
}

}  // namespace

void MultilanguageStrings::Init() {
    if (instance.get()) return;
    MultilanguageManager::Init();
    instance = std::make_shared<MultilanguageStrings>();
}

MultilanguageStrings::MultilanguageStrings() {
    const auto file = MultilanguageFile::load(FILE_NAME, "MultilanguageStrings");
    if (!file) return;
    dataText = file->text;
    const nlohmann::json parsed = nlohmann::json::parse(dataText, nullptr, false);
    // Syntax errors show up here as a discarded value; a field of the wrong type throws in get
    // below.
    if (parsed.is_discarded()) {
        toy::log::error("MultilanguageStrings: ", file->path, " is not valid JSON");
        return;
    }
    try {
        json = parsed.get<MultilanguagesStringJsonFrame>();
    } catch (const nlohmann::json::exception& e) {
        toy::log::error("MultilanguageStrings: ", file->path, ": ", e.what());
        json = {};
        return;
    }
    const int lang = currentLanguage();
    if (lang < 0 || size_t(lang) >= json.laguages.size()) {
        toy::log::error("MultilanguageStrings: ", file->path, " has no language ", lang);
        return;
    }
    // Names come from the language current at load time and are not rebuilt later. If "b" is
    // second here, it is read from position 1 in every language.
    for (const auto& group : json.laguages[size_t(lang)].stringsGroups) hashNames.push_back(group.nameID);
}

std::string MultilanguageStrings::getText(const std::string& name, int index) {
    const int lang = currentLanguage();
    if (lang < 0 || size_t(lang) >= json.laguages.size()) {
        toy::log::warning("MultilanguageStrings: no strings in language ", lang, " for \"", name, "\"");
        return {};
    }
    // Moved at each lookup, which is why this method is not const. It stays null until a lookup
    // finds its language in the table.
    textData = &json.laguages[size_t(lang)];
    const int group = groupIndex(name);
    // The first test catches an unknown name (-1), the second a language that lists fewer groups
    // than the one the names came from.
    if (group < 0 || size_t(group) >= textData->stringsGroups.size()) {
        toy::log::warning("MultilanguageStrings: no group \"", name, "\" in language ", lang);
        return {};
    }
    const auto& strings = textData->stringsGroups[size_t(group)].strings;
    if (index < 0 || size_t(index) >= strings.size()) {
        toy::log::warning("MultilanguageStrings: group \"", name, "\" has no string ", index, " in language ",
                          lang);
        return {};
    }
    return strings[size_t(index)];
}

int MultilanguageStrings::groupIndex(const std::string& name) const {
    for (size_t i = 0; i < hashNames.size(); ++i)
        if (hashNames[i] == name) return int(i);
    return -1;
}

}  // namespace Model
