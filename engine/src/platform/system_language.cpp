/*
 * Maps between the language enum, English names, ISO codes and locale strings. Everything rests on
 * one table in enum order: info() indexes it directly for enum to text, while the reverse lookups
 * scan it. Unknown is the common fallback, both for text that matches nothing and for enum values
 * outside the table.
 */
#include "toy/platform/system_language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace toy {
namespace {

struct LanguageInfo {
    SystemLanguage language;
    const char* name;
    const char* iso;
};

// In enum order, so that a language's entry is at its own index.
constexpr LanguageInfo kLanguages[] = {
    {SystemLanguage::Unknown, "Unknown", ""},         {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},         {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},   {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},       {SystemLanguage::Croatian, "Croatian", "hr"},
    {SystemLanguage::Czech, "Czech", "cs"},           {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},           {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},     {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},         {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},           {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},           {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},   {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},       {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},         {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"}, {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},         {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},     {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Serbian, "Serbian", "sr"},       {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},   {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},       {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},       {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
};

// Entry i must hold enum value i, so a swapped or skipped language fails the loop. The size check
// catches entries missing at the end; it names the last language, so a language added after
// Vietnamese must replace it there.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(kLanguages); ++i)
        if (static_cast<std::size_t>(kLanguages[i].language) != i) return false;
    return std::size(kLanguages) == static_cast<std::size_t>(SystemLanguage::Vietnamese) + 1;
}
static_assert(inEnumOrder(), "kLanguages must list every language in enum order");

// Codes that locales still use besides the ISO 639-1 one.
struct Alias {
    const char* code;
    SystemLanguage language;
};
// Consulted only after kLanguages. The mapping is one-way: "nb" is read as Norwegian, but
// isoCode() gives "no" for it.
constexpr Alias kAliases[] = {
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
    {"iw", SystemLanguage::Hebrew},
    {"in", SystemLanguage::Indonesian},
};

// A negative enum value turns into a huge index in the unsigned cast, so the single upper bound
// check also sends it to the Unknown entry.
const LanguageInfo& info(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return index < std::size(kLanguages) ? kLanguages[index] : kLanguages[0];
}

}  // namespace

const char* languageName(SystemLanguage language) { return info(language).name; }
const char* isoCode(SystemLanguage language) { return info(language).iso; }

// The match is exact and case-sensitive: "German" is found, "german" gives Unknown.
SystemLanguage languageFromName(std::string_view name) {
    for (const auto& entry : kLanguages)
        if (name == entry.name) return entry.language;
    return SystemLanguage::Unknown;
}

// Handles forms such as "pt_BR.UTF-8", which is cut to "pt", and "ZH-Hans", which becomes "zh".
// The whole remaining code must match, so a three-letter "deu" gives Unknown.
SystemLanguage languageFromLocale(std::string_view locale) {
    // The language is what comes before the territory, the codeset or the modifier.
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // Catches an empty locale and one that starts with a separator, such as "_DE".
    if (code.empty()) return SystemLanguage::Unknown;
    for (const auto& entry : kLanguages)
        if (code == entry.iso) return entry.language;
    for (const auto& alias : kAliases)
        if (code == alias.code) return alias.language;
    return SystemLanguage::Unknown;
}

}  // namespace toy
