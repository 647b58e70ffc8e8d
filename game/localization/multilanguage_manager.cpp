/*
 * Holds the run's language index and the texts of all languages, and pushes texts into registered
 * labels. Init or a manager placed in a scene leads to the same one-time load: first the language
 * choice, then the texts file. After that, getText and the labels both go through findText, which
 * reads the table at the current index. The order of the language list must therefore match the
 * order of languages in the texts file.
 */
#include "localization/multilanguage_manager.h"

#include <algorithm>
#include <string_view>

#include "localization/localized_texts.h"
#include "localization/multilanguage_file.h"
#include "localization/multilanguage_text.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(Model::MultilanguageManager);

namespace Model {
namespace {

// Resources are named without their extension.
std::string_view withoutExtension(std::string_view path) { return path.substr(0, path.rfind('.')); }

}  // namespace

void MultilanguageManager::Init(std::vector<int> langs) {
    if (initFlag) return;
    // Set before the component is created, because onCreate calls Init again; that inner call
    // returns at once and this outer one does the loading. For a manager placed in a scene the
    // flag is still false in onCreate, so its own call loads with its own list.
    initFlag = true;
    if (!instance.get()) {
        // Its own onCreate makes it the instance and persistent.
        toy::world().createObject("[MultilanguageText]")->addComponent<MultilanguageManager>();
    }
    MultilanguageManager* manager = instance.get().get();
    if (!manager) return;
    manager->langs = langs.empty() ? DEFAULT_LANGS : std::move(langs);
    manager->loadLenguagePreference();
    manager->loadData();
}

void MultilanguageManager::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("langs", langs).method("changeLanguage", &MultilanguageManager::changeLanguage);
}

void MultilanguageManager::onCreate() {
    world().makePersistent(&object());
    // A duplicate returns before it can replace the instance or reach Init.
    if (instance.get() && instance.get() != this) {
        world().destroy(&object());
        return;
    }
    instance = this;
    // A manager placed in a scene brings its own language list.
    Init(langs);
}

void MultilanguageManager::loadLenguagePreference() {
    toy::Preferences& prefs = world().prefs();
    if (prefs.hasKey(LANG_KEY)) {
        // The stored index is taken as it is; findText checks it against the loaded texts at each
        // lookup.
        LANG = prefs.getInt(LANG_KEY);
        return;
    }
    // Index 0 is the fallback for every language that is not listed.
    LANG = ENG;
    const int device = int(world().system<toy::Device>().systemLanguage());
    // Starts at 1 because 0 is already the answer. With the default list, a Spanish device gives 1
    // and a French one stays at 0.
    for (size_t i = 1; i < langs.size(); ++i) {
        if (langs[i] == device) {
            LANG = int(i);
            break;
        }
    }
    // Storing the choice means later runs no longer ask the device, even if its language has
    // changed.
    prefs.setInt(LANG_KEY, LANG);
}

void MultilanguageManager::loadData() {
    // Cleared first, so a failed load leaves no languages: lookups then find nothing and
    // changeLanguage refuses every index.
    data.clear();
    const auto file = MultilanguageFile::load(withoutExtension(DEFAULT_GAME_PATH),
                                              withoutExtension(DEFAULT_MODEL_PATH), "MultilanguageManager");
    if (!file) return;
    data = readLocalizedTexts(file->text, file->path);
}

void MultilanguageManager::addMultilanguageText(MultilanguageText* mt) {
    if (!mt) return;
    // Comes before the duplicate check, so adding a label again refreshes its text without a
    // second registration.
    showText(*mt);
    if (std::find(multilanguageTexts.begin(), multilanguageTexts.end(), mt) == multilanguageTexts.end())
        multilanguageTexts.emplace_back(mt);
}

void MultilanguageManager::removeMultilanguageText(MultilanguageText* mt) {
    // Labels destroyed without saying so drop out here too.
    std::erase_if(multilanguageTexts,
                  [mt](const toy::Ref<MultilanguageText>& text) { return !text || text == mt; });
}

void MultilanguageManager::changeLanguage(int lang) {
    // The limit is the number of languages in the texts file, not the length of `langs`: with two
    // loaded, 0 and 1 pass and 2 is refused.
    if (lang < 0 || size_t(lang) >= data.size()) {
        toy::log::warning("MultilanguageManager: there are no texts in language ", lang,
                          "; the language stays ", LANG);
        return;
    }
    world().prefs().setInt(LANG_KEY, lang);
    // Must precede the loop, since showText looks texts up by LANG.
    LANG = lang;
    for (const auto& text : multilanguageTexts)
        if (text) showText(*text);
}

std::string MultilanguageManager::getText(const std::string& nameID) const {
    const std::string* text = findText(nameID);
    return text ? *text : std::string();
}

// The pointer leads into `data` and holds until loadData clears it. Null keeps a missing key apart
// from a key whose text is empty, which does blank a label.
const std::string* MultilanguageManager::findText(const std::string& nameID) const {
    if (LANG < 0 || size_t(LANG) >= data.size()) {
        toy::log::warning("MultilanguageManager: no texts in language ", LANG, " for \"", nameID, "\"");
        return nullptr;
    }
    const auto& texts = data[size_t(LANG)];
    const auto found = texts.find(nameID);
    if (found == texts.end()) {
        toy::log::warning("MultilanguageManager: no text \"", nameID, "\" in language ", LANG);
        return nullptr;
    }
    return &found->second;
}

void MultilanguageManager::showText(MultilanguageText& mt) const {
    // A missing text leaves the label as it is.
    if (const std::string* text = findText(mt.nameID)) mt.updateText(*text);
}

}  // namespace Model
