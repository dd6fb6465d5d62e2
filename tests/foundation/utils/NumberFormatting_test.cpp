/*
 * Pins the exact text of abbreviated amounts, whole numbers and ordinals under several cultures.
 * The culture is shared state that outlives a call, so the fixture sets en-US before and after
 * each case. The argument's type matters as much as its value, because it picks the overload: a
 * double is cut down to about three significant digits, while a 32-bit integer keeps two decimals.
 * The tables therefore hold their numbers in the type under test.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "foundation/utils/NumberFormatting.h"

namespace {
using namespace foundation;

class NumberFormattingTest : public ::testing::Test {
protected:
    void SetUp() override { SetNumberCulture("en-US"); }
    void TearDown() override { SetNumberCulture("en-US"); }
};

TEST_F(NumberFormattingTest, SuffixList) {
    const auto& list = CURRENCY_ABBREVATIONS();
    // Five single letters come first, then 26 x 26 = 676 letter pairs, 681 in all. A pair sits at
    // 5 + 26 x first + second, so "ba" is 5 + 26 + 0 = 31 and "zz" is 5 + 650 + 25 = 680.
    ASSERT_EQ(list.size(), 681u);
    EXPECT_EQ(list[0], "k");
    EXPECT_EQ(list[4], "q");
    EXPECT_EQ(list[5], "aa");
    EXPECT_EQ(list[6], "ab");
    EXPECT_EQ(list[30], "az");
    EXPECT_EQ(list[31], "ba");
    EXPECT_EQ(list[680], "zz");
}

TEST_F(NumberFormattingTest, DoubleForm) {
    // The suffix is chosen before rounding: 999999 is 999.999 thousands and becomes 1000k, not
    // 1.00m. Likewise 999.5 stays below the first suffix and rounds to 1,000. Negative values are
    // grouped but not abbreviated, and -0.3 loses its sign. 1005 must give 1.01k although the
    // double nearest 1.005 lies just below it.
    const struct {
        double num;
        const char* text;
    } cases[] = {
        {0, "0"},         {1000, "1.00k"},   {1234, "1.23k"},   {1500, "1.50k"},      {12345, "12.3k"},
        {99999, "100k"},  {123456, "123k"},  {999999, "1000k"}, {1000000, "1.00m"},   {1234567, "1.23m"},
        {5e8, "500m"},    {2.5e12, "2.50t"}, {1e15, "1.00q"},   {1.234e18, "1.23aa"}, {999.4, "999"},
        {999.5, "1,000"}, {-1500, "-1,500"}, {-0.3, "0"},       {1005, "1.01k"},      {1e21, "1.00ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbbrivateNum(c.num), c.text) << c.num;
}

TEST_F(NumberFormattingTest, IntegerAndUnsignedForms) {
    // Two decimals are kept at each size, so 123456 is 123.46k here and 123k as a double. Negative
    // integers come out without group separators.
    const struct {
        std::int32_t num;
        const char* text;
    } ints[] = {
        {999, "999"},       {-5000, "-5000"},      {1000, "1.00k"},
        {12345, "12.35k"},  {123456, "123.46k"},   {999999, "1000.00k"},
        {1000000, "1.00m"}, {2147483647, "2.15b"}, {1005, "1.01k"},
        {0, "0"},
    };
    for (const auto& c : ints)
        EXPECT_EQ(AbbrivateNum(c.num), c.text) << c.num;

    // Unsigned 64-bit values follow the short double form. The largest, about 1.84e19, is 18.4
    // times 1e18, the step of "aa".
    EXPECT_EQ(AbbrivateNum(std::uint64_t{123456}), "123k");
    EXPECT_EQ(AbbrivateNum(std::uint64_t{999}), "999");
    EXPECT_EQ(AbbrivateNum(std::numeric_limits<std::uint64_t>::max()), "18.4aa");

    // A float is first taken down to a whole number: 1234.9 becomes 1234 and so 1.23k, where 1235
    // would round to 1.24k, and -0.5 becomes -1.
    EXPECT_EQ(AbbrivateNum(1234.9f), "1.23k");
    EXPECT_EQ(AbbrivateNum(-0.5f), "-1");
    EXPECT_EQ(AbbrivateNum(3e10f), "2.15b"); // held at the int limit
}

TEST_F(NumberFormattingTest, ToIntString) {
    // Halves round away from zero on both sides, and a result of zero carries no minus sign.
    EXPECT_EQ(ToIntString(2.5), "3");
    EXPECT_EQ(ToIntString(-2.5), "-3");
    EXPECT_EQ(ToIntString(0.4), "0");
    EXPECT_EQ(ToIntString(-0.4), "0");
    EXPECT_EQ(ToIntString(0.0), "0");
    EXPECT_EQ(ToIntString(123456.7), "123457"); // no group separators
    EXPECT_EQ(ToIntString(7.5f), "8");
    // 1e20 is beyond the range of a 64-bit integer, so a plain integer cast could not produce
    // these digits.
    EXPECT_EQ(ToIntString(1e20), "100000000000000000000");
}

TEST_F(NumberFormattingTest, OrderText) {
    const struct {
        // Endings 11 to 13 take "th" whatever the last digit, which is why 111 and 1011 differ
        // from 101. Zero and negative numbers take "th" as well.
        int index;
        const char* text;
    } cases[] = {
        {1, "1st"},     {2, "2nd"},   {3, "3rd"},   {4, "4th"},       {11, "11th"},
        {12, "12th"},   {13, "13th"}, {21, "21st"}, {22, "22nd"},     {101, "101st"},
        {111, "111th"}, {0, "0th"},   {-1, "-1th"}, {1011, "1011th"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOrderText(c.index), c.text) << c.index;
}

TEST_F(NumberFormattingTest, TextsFollowTheCulture) {
    SetNumberCulture("de-DE");
    EXPECT_EQ(GetNumberCulture(), "de-DE");
    EXPECT_EQ(AbbrivateNum(1234.0), "1,23k");
    EXPECT_EQ(AbbrivateNum(999.5), "1.000");
    EXPECT_EQ(AbbrivateNum(-1500.0), "-1.500");
    EXPECT_EQ(AbbrivateNum(12345), "12,35k");
    // A dangling decimal comma is dropped like a point.
    EXPECT_EQ(AbbrivateNum(99999.0), "100k");
    // The same amount as the integer 12345 above, but the .0 picks the double overload and so one
    // decimal instead of two.
    EXPECT_EQ(AbbrivateNum(12345.0), "12,3k");

    SetNumberCulture("fr-FR");
    // French groups with a narrow no-break space.
    EXPECT_EQ(AbbrivateNum(-1500.0), "-1\u202F500");
    EXPECT_EQ(AbbrivateNum(1234.0), "1,23k");

    // Arabic keeps Latin digits for the game's font.
    SetNumberCulture("ar-EG");
    const std::string arabic = AbbrivateNum(12345);
    // Only the digits on either side of the separator are checked, which leaves the separator
    // itself open.
    EXPECT_NE(arabic.find("12"), std::string::npos) << arabic;
    EXPECT_NE(arabic.find("35k"), std::string::npos) << arabic;

    SetNumberCulture("");
    EXPECT_EQ(AbbrivateNum(1234567.0), "1.23m");
}

TEST_F(NumberFormattingTest, UnknownCultureIsLoggedAndIgnored) {
    core::LogCapture log;
    // Set first so that keeping the previous culture can be told apart from falling back to en-US.
    SetNumberCulture("de-DE");
    SetNumberCulture("not a culture!");
    EXPECT_EQ(GetNumberCulture(), "de-DE");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "not a culture!"));
    EXPECT_EQ(AbbrivateNum(1234.0), "1,23k");
}

TEST_F(NumberFormattingTest, NonFiniteValuesDoNotCrash) {
    // The wording for infinity and NaN is left open; the calls only have to return some text.
    EXPECT_FALSE(AbbrivateNum(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(AbbrivateNum(std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_FALSE(ToIntString(std::numeric_limits<double>::quiet_NaN()).empty());
}

} // namespace
