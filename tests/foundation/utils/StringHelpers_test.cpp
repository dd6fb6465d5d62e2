/*
 * Checks the string helpers against literal results: edit distance, white-space removal,
 * percent-encoding and rich-text tags. The tests share no state. Several use text outside ASCII,
 * since the distance counts 16-bit units while the URL escape works on single bytes.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/utils/StringHelpers.h"

namespace {
using namespace foundation;

TEST(GetDistanceTest, LevenshteinTable) {
    // Case counts as an edit, so abc to ABC costs 3, and swapping two neighbours costs 2 because
    // there is no separate swap step.
    const struct {
        const char16_t* a;
        const char16_t* b;
        int distance;
    } cases[] = {
        {u"CRANE", u"CRANE", 0},    {u"CRANE", u"CRATE", 1}, {u"CRANE", u"REACT", 4},
        {u"", u"ABC", 3},           {u"abc", u"ABC", 3},     {u"", u"", 0},
        {u"KITTEN", u"SITTING", 3}, {u"AB", u"BA", 2},       {u"ÇAĞRI", u"CAGRI", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDistance(std::u16string_view(c.a), std::u16string_view(c.b)), c.distance);
        EXPECT_EQ(GetDistance(std::u16string_view(c.b), std::u16string_view(c.a)), c.distance);
    }
    // UTF-8 texts are measured in 16-bit units, not bytes.
    EXPECT_EQ(GetDistance("ÇAĞRI", "CAGRI"), 2);
    EXPECT_EQ(GetDistance("CRANE", "REACT"), 4);
}

TEST(StringHelpersTest, RemoveAllWhiteSpaces) {
    EXPECT_EQ(RemoveAllWhiteSpaces(" a b\tc\n"), "abc");
    EXPECT_EQ(RemoveAllWhiteSpaces("a\r\n\v\fb"), "ab");
    // No-break space, ideographic space and the line separator are white space too.
    EXPECT_EQ(RemoveAllWhiteSpaces("1\u00A0000\u3000x\u2028y"), "1000xy");
    // Letters outside ASCII and malformed bytes are kept.
    EXPECT_EQ(RemoveAllWhiteSpaces("é ü"), "éü");
    // The expected literal is split because b is a hex digit: "\xFFb" would be read as one escape.
    EXPECT_EQ(RemoveAllWhiteSpaces(std::string("a \xFF b")), std::string("a\xFF"
                                                                         "b"));
    EXPECT_EQ(RemoveAllWhiteSpaces(""), "");
}

TEST(StringHelpersTest, EscapeURL) {
    EXPECT_EQ(EscapeURL("hello world"), "hello%20world");
    EXPECT_EQ(EscapeURL("a+b&c=d/e?f"), "a%2Bb%26c%3Dd%2Fe%3Ff");
    EXPECT_EQ(EscapeURL("Az09-_.~"), "Az09-_.~");
    EXPECT_EQ(EscapeURL("é"), "%C3%A9");
}

struct TestColor {
    float r, g, b, a;
};

TEST(StringHelpersTest, MarkupTags) {
    EXPECT_EQ(ToBold("x"), "<b>x</b>");
    EXPECT_EQ(ToItalic("x"), "<i>x</i>");
    EXPECT_EQ(ToSize("x", 12), "<size=12>x</size>");
    EXPECT_EQ(ToColor("x", "red"), "<color=red>x</color>");
    // Channels scale by 255, so 46 becomes 2E and alpha 1 becomes FF. They round rather than
    // truncate: the alpha of 0.5 below is 127.5 and prints as 80, which is 128.
    EXPECT_EQ(ToColor("x", TestColor{46 / 255.0f, 204 / 255.0f, 113 / 255.0f, 1}),
              "<color=#2ECC71FF>x</color>");
    // Channels are clamped to 0..1.
    EXPECT_EQ(ToColor("", TestColor{2, -1, 0, 0.5f}), "<color=#FF000080></color>");
}

} // namespace
