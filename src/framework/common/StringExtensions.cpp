/*
 * Converts names between camel, Pascal, snake and spaced forms. Word boundaries are found byte by
 * byte with ASCII tests, which works on UTF-8 because the bytes of longer sequences lie outside
 * a-z and A-Z. The case change itself goes through ICU on UTF-16 text. Splitting a name lowers it
 * by the system locale, while joining words into camel case uses the root locale and so gives the
 * same result under any system language.
 */
#include "framework/common/StringExtensions.h"

#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/app/Application.h"

namespace framework {
namespace {

bool IsLowerAscii(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpperAscii(char c) {
    return c >= 'A' && c <= 'Z';
}

// A locale name that ICU rejects falls back to the root locale, so the conversions still run. The
// choice shows in the result: under Turkish rules "I" lowers to a dotless i, so "levelInfo" does
// not give "level_info".
icu::Locale CurrentCulture() {
    UErrorCode status = U_ZERO_ERROR;
    const std::string& name = engine::Application::systemLocale();
    icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) return icu::Locale::getRoot();
    return locale;
}

std::string ToLower(std::string_view text, const icu::Locale& locale) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    u.toLower(locale);
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string ToUpper(std::string_view text, const icu::Locale& locale) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    u.toUpper(locale);
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Inserts `separator` between a lower-case letter and the capital that follows it.
std::string SplitCamel(std::string_view value, char separator) {
    std::string out;
    out.reserve(value.size() + value.size() / 4);
    for (std::size_t i = 0; i < value.size(); ++i) {
        out += value[i];
        if (i + 1 < value.size() && IsLowerAscii(value[i]) && IsUpperAscii(value[i + 1])) out += separator;
    }
    return out;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The lead byte of a two-byte sequence starts with the bits 110: 0xC3 shifted right by 5 is 6.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid lead counts as one byte, so the length is never 0.
    return 1;
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

} // namespace

std::string StringExtensions::CamelCaseToUnderlined(std::string_view value) {
    return ToLower(SplitCamel(value, '_'), CurrentCulture());
}

std::string StringExtensions::CamelCaseToSpaced(std::string_view value) {
    return ToLower(SplitCamel(value, ' '), CurrentCulture());
}

std::string StringExtensions::SpacedToCamelCase(std::string_view spacedString) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= spacedString.size()) {
        const std::size_t end = spacedString.find(' ', start);
        const std::size_t stop = end == std::string_view::npos ? spacedString.size() : end;
        // Leading, trailing and doubled spaces make stop equal to start and add no piece.
        if (stop > start) pieces.push_back(spacedString.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (pieces.empty()) return {};
    const icu::Locale& invariant = icu::Locale::getRoot();
    // The first piece is kept even if it holds only tabs or line breaks; the blank test below
    // covers the later ones.
    std::string out(pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (IsBlank(piece)) continue;
        // The limit matters for a piece that ends inside a character: a lone 0xC3 asks for 2
        // bytes, and substr(2) on a 1-byte piece would throw.
        const std::size_t first =
            std::min(SequenceLength(static_cast<unsigned char>(piece[0])), piece.size());
        out += ToUpper(piece.substr(0, first), invariant);
        out += ToLower(piece.substr(first), invariant);
    }
    return out;
}

std::string StringUtils::PascalCaseToSnakeCase(std::string_view value) {
    std::string out;
    out.reserve(value.size() + value.size() / 4);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0 && IsUpperAscii(value[i])) out += '_';
        out += value[i];
    }
    return ToLower(out, CurrentCulture());
}

} // namespace framework
