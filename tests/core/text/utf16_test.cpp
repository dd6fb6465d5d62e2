#include <string>

#include <gtest/gtest.h>

#include "core/text/Utf16.h"

namespace {

// ASCII goes the short way; anything else through the full decoder, malformed bytes replaced.
TEST(Utf16, FromUtf8DecodesAsciiAndOtherTextAlike) {
    EXPECT_EQ(core::FromUtf8(""), u"");
    EXPECT_EQ(core::FromUtf8("CRANE"), u"CRANE");
    EXPECT_EQ(core::FromUtf8(std::string("A\0B", 3)), std::u16string(u"A\0B", 3));
    EXPECT_EQ(core::FromUtf8("\x7F"), u"\u007F");
    EXPECT_EQ(core::FromUtf8("CAF\xC3\x89"), u"CAF\u00C9");
    EXPECT_EQ(core::FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(core::FromUtf8("A\x80" "B"), u"A\uFFFDB");
}

} // namespace
