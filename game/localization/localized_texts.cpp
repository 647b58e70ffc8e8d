/*
 * Parses the texts file into one key-to-text table per language element. A parse error or a
 * missing root returns an empty list, and nested markup inside an entry is flattened to its text.
 */
#include "localization/localized_texts.h"

#include <pugixml.hpp>

#include "toy/core/log.h"

namespace Model {
namespace {

// All text inside an element, nested elements included, in document order. Walked without
// recursion: a damaged file may nest elements deeper than the stack would hold.
std::string innerText(const pugi::xml_node& element) {
    std::string out;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
        // Goes down before moving on, which keeps document order: <KEY>a<b>c</b>d</KEY> gives
        // "acd". An element without children falls through to its next sibling.
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (!node.next_sibling() && node.parent() != element) node = node.parent();
        // The climb stops at a node with a next sibling or at a direct child of `element`. In the
        // second case with no sibling left, this gives a null node and ends the walk.
        node = node.next_sibling();
    }
    return out;
}

}  // namespace

std::vector<LanguageTexts> readLocalizedTexts(const std::string& xml, const std::string& path) {
    std::vector<LanguageTexts> languages;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        toy::log::error("MultilanguageManager: ", path, " is not valid XML: ", parsed.description(),
                        " at offset ", parsed.offset);
        return languages;
    }
    const pugi::xml_node root = document.child("languages");
    if (!root) {
        toy::log::error("MultilanguageManager: ", path, " has no root element \"languages\"");
        return languages;
    }
    for (const pugi::xml_node& language : root.children("language")) {
        // Added before its entries are read, so a language without entries still takes its place
        // and later ones keep their index.
        auto& texts = languages.emplace_back();
        for (const pugi::xml_node& entry : language.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (!texts.emplace(entry.name(), innerText(entry)).second)
                toy::log::warning("MultilanguageManager: ", path, " repeats the key \"", entry.name(),
                                  "\" in language ", languages.size() - 1, "; the first one counts");
        }
    }
    return languages;
}

}  // namespace Model
