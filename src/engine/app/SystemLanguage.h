#pragma once
// The device's language, read from the POSIX locale variables.
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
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
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "de_AT.UTF-8@euro" -> "de-AT"; "fr" -> "fr". Empty, "C" and "POSIX" give "en-US".
std::string LocaleNameFromPosix(std::string_view posixLocale);
// "de-AT" -> German, "zh-TW" -> ChineseTraditional, "xx" -> Unknown.
SystemLanguage LanguageFromLocaleName(std::string_view localeName);
// LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty), as a locale name.
std::string LocaleNameFromEnvironment();

const char* ToString(SystemLanguage language);

} // namespace engine
