// SystemLanguage: the languages a device can report, with their English names and
// ISO 639-1 codes. languageFromLocale() reads a POSIX locale or a language tag
// ("es_ES.UTF-8", "pt-BR", "fr"); "C", "POSIX", empty and unlisted languages give Unknown.
#pragma once

#include <string_view>

namespace toy {

enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Bulgarian,
    Catalan,
    Chinese,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "English", "Spanish", ...; "Unknown" for Unknown.
const char* languageName(SystemLanguage language);
// "en", "es", ...; "" for Unknown.
const char* isoCode(SystemLanguage language);
// The inverse of languageName(), exact match; Unknown when no language has that name.
SystemLanguage languageFromName(std::string_view name);
SystemLanguage languageFromLocale(std::string_view locale);

}  // namespace toy
