/*
 * Decodes byte strings into code points and encodes code points back. The table test runs
 * DecodeAll, which calls NextCodePoint until the string is used up; the round trip feeds the
 * output of AppendUtf8 to NextCodePoint.
 */
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/Utf8.h"

namespace {

std::u32string DecodeAll(std::string_view s) {
    std::u32string out;
    // The loop has no step of its own: NextCodePoint moves i, and a call that left it in place
    // would loop forever.
    for (std::size_t i = 0; i < s.size();)
        out += core::NextCodePoint(s, i);
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codes;
};

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedByte) {
    // One U+FFFD stands for one bad byte, so E0 80 AF gives three.
    const std::vector<DecodeCase> cases = {
        {"ascii", "ab", U"ab"},
        {"every length", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"edges", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\u007F\u0080\uFFFF\U0010FFFF"},
        {"stray continuation", "\x80x", U"\uFFFDx"},
        {"overlong ascii", "\xC1\x81", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bad lead", "\xF8z", U"\uFFFDz"},
        // A cut sequence must not swallow the character after it.
        {"truncated before ascii", "\xE2\x82z", U"\uFFFD\uFFFDz"},
        {"truncated at end", "\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAll(c.bytes), c.codes) << c.name;
}

TEST(Utf8, AppendRoundTripsEveryEncodedLength) {
    // The values sit on both sides of each length change: 7F takes one byte, 80 two, 800 three,
    // 10000 four.
    for (char32_t code : {U'\0', U'A', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\uFFFF',
                          U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        core::AppendUtf8(bytes, code);
        std::size_t i = 0;
        EXPECT_EQ(core::NextCodePoint(bytes, i), code) << static_cast<unsigned>(code);
        EXPECT_EQ(i, bytes.size()) << static_cast<unsigned>(code);
    }
}

} // namespace
