/*
 * Turns a POSIX locale into a short locale name, and such a name into a SystemLanguage.
 * LocaleNameFromEnvironment picks the variable and passes it to LocaleNameFromPosix; the result
 * has the form LanguageFromLocaleName expects, with the language in lower case and the region in
 * upper case. The lookup normalises case again, so it also accepts names from elsewhere.
 */
#include "engine/app/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "core/text/AsciiCase.h"

namespace engine {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values, hence the cast through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Several codes may share a language: "iw" and "in" are the older codes for Hebrew and Indonesian.
// Chinese is absent because its code alone does not settle the script; LanguageFromLocaleName
// handles "zh" before it searches here.
constexpr std::pair<const char*, SystemLanguage> kLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

} // namespace

std::string LocaleNameFromPosix(std::string_view posixLocale) {
    std::string_view text = posixLocale;
    if (auto at = text.find('@'); at != std::string_view::npos) text = text.substr(0, at);
    if (auto dot = text.find('.'); dot != std::string_view::npos) text = text.substr(0, dot);
    // Tested after the cuts, so "C.UTF-8" has already become "C" and gives "en-US" too.
    if (text.empty() || text == "C" || text == "POSIX") return "en-US";
    const auto separator = text.find_first_of("_-");
    std::string name = core::AsciiLower(text.substr(0, separator));
    // A separator with nothing after it is dropped: "de_" gives "de". Later separators stay, so
    // "zh_Hant_TW" gives "zh-HANT_TW".
    if (separator != std::string_view::npos && separator + 1 < text.size()) {
        name += '-';
        name += Upper(text.substr(separator + 1));
    }
    return name;
}

SystemLanguage LanguageFromLocaleName(std::string_view localeName) {
    const auto separator = localeName.find_first_of("_-");
    const std::string language = core::AsciiLower(localeName.substr(0, separator));
    const std::string region =
        separator == std::string_view::npos ? std::string() : Upper(localeName.substr(separator + 1));
    // The region decides the script. "zh-TW" and "zh-Hant-HK" are traditional, the latter because
    // its region part "HANT-HK" starts with HANT; plain "zh" and "zh-CN" are simplified.
    if (language == "zh") {
        const bool traditional =
            region == "TW" || region == "HK" || region == "MO" || region.rfind("HANT", 0) == 0;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // The whole language part must match, so "fil" does not pass for "fi" and ends as Unknown.
    for (const auto& [code, value] : kLanguages)
        if (language == code) return value;
    return SystemLanguage::Unknown;
}

std::string LocaleNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LocaleNameFromPosix(value);
    }
    // With no variable set, the empty text takes the default branch and gives "en-US".
    return LocaleNameFromPosix("");
}

const char* ToString(SystemLanguage language) {
    // Indexed by the enum's value, so the names must keep the order of SystemLanguage. A new
    // language needs its name at the same position and a larger array size; with a missing name
    // the last entry would be null.
    static constexpr std::array<const char*, 44> kNames = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Hindi",
        "Unknown",
    };
    // A negative value becomes a huge index here, so the range check covers it as well.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

} // namespace engine
