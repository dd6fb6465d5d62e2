/*
 * Converts whole strings between UTF-8 and UTF-16 through ICU, with a shortcut for pure ASCII, and
 * raises letters to upper case one code unit at a time, so an upper-cased string keeps its length.
 */
#include "core/text/Utf16.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace core {

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    // Most words are ASCII: each byte is its code unit (a dictionary has tens of thousands).
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u16string(text.begin(), text.end());
    const auto u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

char16_t ToUpperInvariant(char16_t c) {
    const UChar32 upper = u_toupper(static_cast<UChar32>(c));
    // A mapping beyond U+FFFF would not fit one code unit, so the letter then stays as it was.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

std::u16string ToUpperInvariant(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = ToUpperInvariant(c);
    return out;
}

} // namespace core
