#include "core/text/Utf16.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace core {

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    const auto u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

char16_t ToUpperInvariant(char16_t c) {
    const UChar32 upper = u_toupper(static_cast<UChar32>(c));
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

std::u16string ToUpperInvariant(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out)
        c = ToUpperInvariant(c);
    return out;
}

} // namespace core
