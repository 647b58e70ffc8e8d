// MultilanguageManager: the current language of the whole run and the texts of every
// language. One persistent instance, made by Init() (object "[MultilanguageText]") or
// placed in a scene; a second one removes its own scene object at creation. The first run
// picks the language from the device and stores it under "LENGUAGE"; later runs read it.
// Registered labels (MultilanguageText) are updated when the language changes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "toy/platform/system_language.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"

namespace Model {

class MultilanguageText;

class MultilanguageManager : public toy::Behaviour {
    TOY_TYPE(MultilanguageManager)

public:
    static constexpr int ENG = 0;
    static constexpr int SPA = 1;
    static constexpr int POR = 2;
    static constexpr const char* DEFAULT_GAME_PATH = "Game/multilanguage-text.xml";
    static constexpr const char* DEFAULT_MODEL_PATH = "Model/multilanguage-text.xml";
    static constexpr const char* LANG_KEY = "LENGUAGE";
    // The device's languages (toy::SystemLanguage values) of the supported languages, in
    // index order.
    static inline const std::vector<int> DEFAULT_LANGS = {int(toy::SystemLanguage::English),
                                                          int(toy::SystemLanguage::Spanish)};

    static inline toy::RunStatic<toy::Ref<MultilanguageManager>> instance;
    static inline toy::RunStatic<bool> initFlag{false};

    // Makes sure the manager exists and is loaded; only the first call of a run does
    // anything. No languages (empty) means DEFAULT_LANGS.
    static void Init(std::vector<int> langs = {});

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void loadLenguagePreference();
    void loadData();

    // Shows the label's text now and registers it for language changes.
    void addMultilanguageText(MultilanguageText* mt);
    void removeMultilanguageText(MultilanguageText* mt);
    // Stores `lang`, switches to it and updates every registered label. A language the
    // texts do not have is refused with one warning.
    void changeLanguage(int lang);
    int language() const { return LANG; }
    // The text of `nameID` in the current language; empty, with one warning, when missing.
    std::string getText(const std::string& nameID) const;

    std::vector<int> langs = DEFAULT_LANGS;
    int LANG = ENG;
    std::vector<toy::Ref<MultilanguageText>> multilanguageTexts;
    std::vector<std::unordered_map<std::string, std::string>> data;

private:
    // Null, with one warning, when the current language has no text `nameID`.
    const std::string* findText(const std::string& nameID) const;
    void showText(MultilanguageText& mt) const;
};

}  // namespace Model
