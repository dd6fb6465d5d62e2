/*
 * Measures how far apart two texts are and builds derived strings: stripped of white space,
 * percent-encoded or wrapped in markup tags. The UTF-8 distance overload converts both texts to
 * UTF-16 and passes them to the table-based one. The other functions work on the UTF-8 bytes
 * directly and return new strings, keeping no state between calls.
 */
#include "foundation/utils/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace foundation {
namespace {
std::u16string ToUtf16(std::string_view text) {
    // Malformed UTF-8 becomes U+FFFD here instead of failing, so it still counts in the distance.
    const auto u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

bool IsWhiteSpace(UChar32 c) {
    // These are control characters, which the separator categories below don't include. The plain
    // space and the no-break space are caught there as space separators.
    if (c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85) return true;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}
} // namespace

int GetDistance(std::u16string_view string1, std::u16string_view string2) {
    const std::size_t n = string1.size(), m = string2.size();
    if (n == 0) return static_cast<int>(m);
    if (m == 0) return static_cast<int>(n);
    // Cell (i, j) holds the distance between the first i units of string1 and the first j of
    // string2, so row 0 and column 0 stand for an empty prefix. Memory grows with the product:
    // lengths 6 and 7 need 7 * 8 = 56 cells.
    std::vector<int> d((n + 1) * (m + 1));
    auto at = [m, &d](std::size_t i, std::size_t j) -> int& { return d[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i)
        at(i, 0) = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        at(0, j) = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = string2[j - 1] == string1[i - 1] ? 0 : 1;
            // The cells above, to the left and diagonally before are already final in this loop
            // order. They stand for a deletion, an insertion, and a substitution or match.
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
        }
    }
    return at(n, m);
}

int GetDistance(std::string_view string1, std::string_view string2) {
    // The converted strings are temporaries that live until the full expression ends, so the views
    // stay valid during the call.
    return GetDistance(std::u16string_view(ToUtf16(string1)), std::u16string_view(ToUtf16(string2)));
}

std::string RemoveAllWhiteSpaces(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(str.data());
    const auto length = static_cast<int32_t>(str.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // Moves i past one whole character and sets c negative for malformed input; start to i is
        // then the byte range to keep.
        U8_NEXT(bytes, i, length, c);
        // Malformed bytes are kept as they are.
        if (c >= 0 && IsWhiteSpace(c)) continue;
        out.append(str.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return out;
}

std::string EscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size() * 3);
    for (const char ch : url) {
        // Unsigned, because a negative char would give a negative index into kHex below. Each byte
        // is encoded separately, so a two-byte character becomes two escapes.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string ToBold(std::string_view str) {
    return "<b>" + std::string(str) + "</b>";
}
std::string ToItalic(std::string_view str) {
    return "<i>" + std::string(str) + "</i>";
}

std::string ToColor(std::string_view str, std::string_view clr) {
    return "<color=" + std::string(clr) + ">" + std::string(str) + "</color>";
}

std::string ToSize(std::string_view str, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(str) + "</size>";
}

namespace detail {
std::string ColorTag(std::string_view str, float r, float g, float b, float a) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string code;
    for (const float channel : {r, g, b, a}) {
        // Not-a-number counts as 0; halves round to the even neighbour.
        const float clamped = channel >= 0 ? std::min(channel, 1.0f) : 0.0f;
        // 0.5 gives 127.5, which rounds to 128 and is written as 80.
        const auto byte = static_cast<unsigned>(std::nearbyint(clamped * 255.0f));
        code += kHex[byte >> 4];
        code += kHex[byte & 0x0F];
    }
    return "<color=#" + code + ">" + std::string(str) + "</color>";
}
} // namespace detail

} // namespace foundation
