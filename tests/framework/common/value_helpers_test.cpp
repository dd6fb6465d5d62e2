/*
 * Pins down the small value helpers: error exceptions, map merging, currency and date texts, name
 * casing, enum stepping, index search and the switching observable. Most tests are tables or short
 * lists of inputs with exact results, chosen at the edges where rounding, culture or missing names
 * matter. The enums in sdk feed both the exception and the enum tests, through free functions that
 * supply their names and members. Tests that depend on the system locale set it themselves,
 * because it is shared state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reactive/ReactiveProperty.h"
#include "engine/app/Application.h"
#include "framework/common/CurrencyTools.h"
#include "framework/common/DateTimeExtensions.h"
#include "framework/common/DictionaryExtensions.h"
#include "framework/common/EnumExtensions.h"
#include "framework/common/Extensions.h"
#include "framework/common/SelectObservable.h"
#include "framework/common/SondelException.h"
#include "framework/common/StringExtensions.h"

using namespace framework;

namespace sdk {
// The gaps between 0, 3 and 7 let the stepping tests tell number order from simple adding of one.
enum class LoginError { None = 0, Banned = 3, Deleted = 7 };
// Returns null for a number that is no enumerator; SondelException then falls back to the number
// as its text.
inline const char* ToString(LoginError e) {
    switch (e) {
    case LoginError::None:
        return "None";
    case LoginError::Banned:
        return "Banned";
    case LoginError::Deleted:
        return "Deleted";
    }
    return nullptr;
}
// The argument only selects the overload by its type; its value is ignored. Being in the enum's
// namespace, the function can be found by argument-dependent lookup.
inline std::array<LoginError, 3> EnumMembers(LoginError) {
    // Listed out of order on purpose: stepping follows the numbers.
    return {LoginError::Deleted, LoginError::None, LoginError::Banned};
}
// Gives a display name to Banned alone, so the other members exercise the error for a missing
// name.
inline const char* InspectorName(LoginError e) {
    return e == LoginError::Banned ? "Player is banned" : nullptr;
}
// Tiny has a byte as its underlying type and Plain has int by default, which the number
// conversions must tell apart. Plain also has no ToString, so its exception text can only be the
// number.
enum class Tiny : std::uint8_t { A = 1, B = 2 };
enum class Plain { X = 5 };
} // namespace sdk

TEST(SondelException, CarriesTheCodeAndNamesItWhenNoMessageIsGiven) {
    const SondelException<sdk::LoginError> named(sdk::LoginError::Banned);
    EXPECT_EQ(named.ErrorCode(), sdk::LoginError::Banned);
    EXPECT_STREQ(named.what(), "Banned");

    // 42 is not a member, so ToString gives null and the text becomes the number.
    const SondelException<sdk::LoginError> unnamed(static_cast<sdk::LoginError>(42));
    EXPECT_STREQ(unnamed.what(), "42");

    const SondelException<sdk::Plain> noNames(sdk::Plain::X);
    EXPECT_STREQ(noNames.what(), "5");

    const SondelException<sdk::LoginError> withMessage(sdk::LoginError::Deleted, "player was deleted");
    EXPECT_EQ(withMessage.ErrorCode(), sdk::LoginError::Deleted);
    EXPECT_EQ(withMessage.Message(), "player was deleted");
}

TEST(DictionaryExtensions, MergeKeepsIdentityRulesAndLetsTheSecondWin) {
    using Map = std::map<std::string, int>;
    auto second = std::make_shared<Map>(Map{{"a", 2}, {"c", 3}});
    // With no first map the second pointer itself comes back, so a change through the result would
    // also change second. The map type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(DictionaryExtensions::Merge<Map>(nullptr, second), second); // the very object
    // Two nulls give a new empty map, so the caller need not test for null.
    auto empty = DictionaryExtensions::Merge<Map>(nullptr, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    auto first = std::make_shared<Map>(Map{{"a", 1}, {"b", 1}});
    // Key "a" is in both maps, and the second map's 2 replaces the first map's 1.
    auto merged = DictionaryExtensions::Merge(first, second);
    EXPECT_NE(merged, first);
    EXPECT_EQ(*merged, (Map{{"a", 2}, {"b", 1}, {"c", 3}}));
    EXPECT_EQ(*first, (Map{{"a", 1}, {"b", 1}})); // untouched
    // Not symmetrical with the case above: a missing second map still yields a copy of the first,
    // not the same object.
    auto alone = DictionaryExtensions::Merge<Map>(first, nullptr);
    EXPECT_NE(alone, first);
    EXPECT_EQ(*alone, *first);
}

// The amount 1.005 further down is a rounding trap. Its nearest double lies slightly below 1.005,
// so rounding the binary value would give 1.00; the expected 1.01 needs rounding on the decimal
// digits.
TEST(CurrencyTools, SymbolLookupIsExactAndPriceTextsAcceptEitherCase) {
    std::string symbol;
    ASSERT_TRUE(CurrencyTools::TryGetCurrencySymbol("USD", symbol));
    EXPECT_EQ(symbol, "$");
    ASSERT_TRUE(CurrencyTools::TryGetCurrencySymbol("EUR", symbol));
    EXPECT_EQ(symbol, "€");
    // A failed lookup must leave the output argument as it was, so a marker value is put in first.
    symbol = "unchanged";
    EXPECT_FALSE(CurrencyTools::TryGetCurrencySymbol("usd", symbol));
    EXPECT_EQ(symbol, "unchanged");

    const std::string upper = CurrencyTools::FormatCurrency(1.99, "USD");
    EXPECT_EQ(CurrencyTools::FormatCurrency(1.99, "usd"), upper);
    EXPECT_NE(upper.find("1.99"), std::string::npos) << upper;
    // No country pays in this code: invariant two decimals, halves away from zero.
    EXPECT_EQ(CurrencyTools::FormatCurrency(1.005, "QQQ"), "1.01");
    // Whole amounts get their two decimals as well.
    EXPECT_EQ(CurrencyTools::FormatCurrency(12, "QQQ"), "12.00");
}

// Working on the text avoids binary error: 1.15 * 100 comes out just below 115 as a double, so
// multiplying and cutting would give 1.14. Negative values are cut toward zero, and a value with
// fewer digits than asked for, such as 0.1 at precision 3, stays as it is.
TEST(CurrencyTools, TruncateDecimalCutsTheDecimalText) {
    struct Case {
        double value;
        int precision;
        double expected;
    };
    const Case cases[] = {
        {1.15, 2, 1.15}, {1.999, 2, 1.99}, {-1.999, 2, -1.99}, {2.5, 0, 2.0}, {0.1, 3, 0.1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CurrencyTools::TruncateDecimal(c.value, c.precision), c.expected)
            << c.value << " @ " << c.precision;
}

TEST(CurrencyTools, NewsDatesParseOnlyTheFourExactFormats) {
    using namespace std::chrono;
    const auto day = local_days(2024y / March / 5);
    EXPECT_EQ(CurrencyTools::ParseNewsDate("05.03.24"), day);
    EXPECT_EQ(CurrencyTools::ParseNewsDate("05.03.2024"), day);
    EXPECT_EQ(CurrencyTools::ParseNewsDate("05.03.24 10:30"), day + hours(10) + minutes(30));
    EXPECT_EQ(CurrencyTools::ParseNewsDate("05.03.2024 23:59"), day + hours(23) + minutes(59));
    // Two-digit years fall into different centuries: 95 is read as 1995, while 24 above is 2024.
    EXPECT_EQ(CurrencyTools::ParseNewsDate("01.01.95"), local_days(1995y / January / 1));
    // Rejected are blank texts, one-digit fields, days that do not exist (2023 is no leap year),
    // other separators, hour 24 and added seconds.
    for (const char* bad : {"", "   ", "5.3.2024", "32.01.2024", "29.02.2023", "05/03/2024",
                            "05.03.2024 24:00", "05.03.2024 10:30:00", "05.03.2024T10:30"})
        EXPECT_FALSE(CurrencyTools::ParseNewsDate(bad).has_value()) << bad;
}

TEST(CurrencyTools, RelativeTimeChoosesTheLargestUnitAndCutsTowardZero) {
    using namespace std::chrono;
    // The current time is passed in, so the results do not depend on the machine's clock.
    const local_seconds now = local_days(2024y / June / 15) + hours(12);
    // Turns a moment into the dd.MM.yyyy HH:mm text that GetRelativeTime parses. Flooring to days
    // gives midnight, and the remainder is the time of day. Seconds are lost, so the offsets below
    // are whole minutes.
    const auto text = [&](local_seconds when) {
        const auto ymd = year_month_day(floor<days>(when));
        const auto hm = hh_mm_ss(when - floor<days>(when));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d %02ld:%02ld", unsigned(ymd.day()),
                      unsigned(ymd.month()), int(ymd.year()), long(hm.hours().count()),
                      long(hm.minutes().count()));
        return CurrencyTools::GetRelativeTime(buffer, now);
    };
    EXPECT_EQ(text(now), "just now");
    EXPECT_EQ(text(now - minutes(1)), "1 minute ago");
    EXPECT_EQ(text(now - minutes(59)), "59 minutes ago");
    // 90 minutes are 1.5 hours, cut to 1. In the same way 10 days are 1 week, 29 days are 4 weeks
    // and 400 days are 1 year.
    EXPECT_EQ(text(now - minutes(90)), "1 hour ago");
    EXPECT_EQ(text(now - days(2)), "2 days ago");
    EXPECT_EQ(text(now - days(10)), "1 week ago");
    EXPECT_EQ(text(now - days(29)), "4 weeks ago");
    EXPECT_EQ(text(now - days(45)), "1 month ago");
    EXPECT_EQ(text(now - days(400)), "1 year ago");
    // Text that cannot be parsed gives an empty string, not an error.
    EXPECT_EQ(CurrencyTools::GetRelativeTime("yesterday", now), "");
    EXPECT_EQ(CurrencyTools::GetRelativeTime("", now), "");
}

// Zero keeps the singular form; the plural "s" starts at two.
TEST(CurrencyTools, FormatTimeSpanPluralisesFromTwo) {
    EXPECT_EQ(CurrencyTools::FormatTimeSpan(0, "day"), "0 day ago");
    EXPECT_EQ(CurrencyTools::FormatTimeSpan(1, "day"), "1 day ago");
    EXPECT_EQ(CurrencyTools::FormatTimeSpan(2, "day"), "2 days ago");
}

TEST(DateTimeExtensions, UnixSecondsDropTheFractionTowardZero) {
    using namespace std::chrono;
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(1.9).time_since_epoch(), seconds(1));
    // Rounding down would give -2 here; cutting toward zero gives -1. The -500 ms case below
    // becomes 0 for the same reason.
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(-1.9).time_since_epoch(), seconds(-1));
    EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(1718452800.0), sys_days(2024y / June / 15) + hours(12));
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(sys_days(2024y / June / 15) + hours(12)), 1718452800);
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(system_clock::time_point(milliseconds(-500))), 0);
    // A local time is counted as it stands, with no time zone shift: one day after the epoch is
    // 86400 on whatever machine runs this.
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestamp(local_days(1970y / January / 2)), 86400);
}

TEST(StringExtensions, NameCasesFollowTheirPatterns) {
    // Lower-casing follows the system locale, so it is fixed before the table is checked.
    engine::Application::SetSystemLocale("en-US");
    struct Case {
        const char* in;
        const char* underlined;
        const char* spaced;
        const char* snake;
    };
    // The first two styles split only where a capital follows a small letter, so "getHTTPCode"
    // breaks once, before the H. The snake style breaks before each capital except at the start,
    // which spreads "HTTP" into single letters.
    const Case cases[] = {
        {"levelStart", "level_start", "level start", "level_start"},
        {"LevelStartNow", "level_start_now", "level start now", "level_start_now"},
        {"getHTTPCode", "get_httpcode", "get httpcode", "get_h_t_t_p_code"},
        {"ALLCAPS", "allcaps", "allcaps", "a_l_l_c_a_p_s"},
        {"plain", "plain", "plain", "plain"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::CamelCaseToUnderlined(c.in), c.underlined) << c.in;
        EXPECT_EQ(StringExtensions::CamelCaseToSpaced(c.in), c.spaced) << c.in;
        EXPECT_EQ(StringUtils::PascalCaseToSnakeCase(c.in), c.snake) << c.in;
    }
    // Later words get a capital first letter and small letters after it, so NOW becomes Now. The
    // extra space in the next case must not produce an empty word.
    EXPECT_EQ(StringExtensions::SpacedToCamelCase("level start NOW"), "levelStartNow");
    EXPECT_EQ(StringExtensions::SpacedToCamelCase("Level  start"), "LevelStart"); // first word unchanged
    EXPECT_EQ(StringExtensions::SpacedToCamelCase("   "), "");
    // The letters outside ASCII take several bytes in UTF-8, so changing case byte by byte would
    // fail here.
    EXPECT_EQ(StringExtensions::SpacedToCamelCase("über ärger"), "überÄrger");
}

TEST(StringExtensions, LowerCasingFollowsTheCurrentCulture) {
    engine::Application::SetSystemLocale("tr-TR");
    EXPECT_EQ(StringExtensions::CamelCaseToUnderlined("fileId"), "file_ıd"); // Turkish dotless i
}

TEST(EnumExtensions, StepsWrapInNumberOrderAndNonMembersStandBeforeTheFirst) {
    using sdk::LoginError;
    EXPECT_EQ(EnumExtensions::Next(LoginError::None), LoginError::Banned);
    EXPECT_EQ(EnumExtensions::Next(LoginError::Deleted), LoginError::None);
    EXPECT_EQ(EnumExtensions::Previous(LoginError::None), LoginError::Deleted);
    EXPECT_EQ(EnumExtensions::Previous(LoginError::Deleted), LoginError::Banned);
    // 5 is no member and counts as standing before the first one: Next gives None, the lowest, and
    // Previous wraps to Deleted, the highest. Its numeric neighbours 3 and 7 play no part.
    EXPECT_EQ(EnumExtensions::Next(static_cast<LoginError>(5)), LoginError::None);
    EXPECT_EQ(EnumExtensions::Previous(static_cast<LoginError>(5)), LoginError::Deleted);
}

TEST(EnumExtensions, NumbersNeedTheMatchingUnderlyingTypeAndDisplayNamesMustExist) {
    EXPECT_EQ(EnumExtensions::ToByte(sdk::Tiny::B), 2);
    EXPECT_EQ(EnumExtensions::ToInt(sdk::Plain::X), 5);
    try {
        (void)EnumExtensions::ToInt(sdk::Tiny::A);
        // ADD_FAILURE records the error but lets the later checks run, where FAIL would leave the
        // test.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Underlying type of enum value isn't int.");
    }
    EXPECT_THROW((void)EnumExtensions::ToByte(sdk::Plain::X), std::invalid_argument);
    EXPECT_THROW((void)EnumExtensions::ToChar(sdk::Plain::X), std::invalid_argument);

    EXPECT_EQ(EnumExtensions::GetInspectorName(sdk::LoginError::Banned), "Player is banned");
    // None has no display name, which is an error here and not a fallback to the member's own
    // name.
    try {
        (void)EnumExtensions::GetInspectorName(sdk::LoginError::None);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No attributes where found on the enum value None.");
    }
}

// 7 occurs at positions 1 and 3, and the first must win. An empty list gives -1 even when the
// predicate accepts anything.
TEST(Extensions, FindIndexGivesTheFirstMatchOrMinusOne) {
    const std::vector<int> values{4, 7, 9, 7};
    EXPECT_EQ(Extensions::FindIndex(values, [](int v) { return v == 7; }), 1);
    EXPECT_EQ(Extensions::FindIndex(values, [](int v) { return v > 100; }), -1);
    EXPECT_EQ(Extensions::FindIndex(std::vector<int>{}, [](int) { return true; }), -1);
}

TEST(SelectObservable, ForwardsOnlyTheMostRecentlyChosenStream) {
    auto left = std::make_shared<core::ReactiveProperty<int>>(10);
    auto right = std::make_shared<core::ReactiveProperty<int>>(20);
    auto source = std::make_shared<core::ReactiveProperty<bool>>(false);
    auto switched = SelectObservable<bool, int>(
        source, [&](const bool& useRight) -> std::shared_ptr<const core::IReadOnlyReactiveProperty<int>> {
            if (useRight) return right;
            return left;
        });
    // Subscribing delivers the current 10 at once, then 11 follows. Switching to right delivers
    // its current 20, the 12 on left is dropped, and 21 arrives.
    std::vector<int> seen;
    auto subscription = switched->Subscribe([&](const int& v) { seen.push_back(v); });
    left->SetValue(11);
    source->SetValue(true);
    left->SetValue(12); // no longer chosen
    right->SetValue(21);
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 20, 21}));
    EXPECT_EQ(switched->Value(), 21);
    subscription->Dispose();
    // Releasing the last owner of the result must also detach it from source and right. Leftover
    // observers would show in the counts below.
    switched.reset();
    right->SetValue(22); // the result is gone; nothing to deliver to
    EXPECT_EQ(left->ObserverCount(), 0u);
    EXPECT_EQ(right->ObserverCount(), 0u);
    EXPECT_EQ(source->ObserverCount(), 0u);
}
