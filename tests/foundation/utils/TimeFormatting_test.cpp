/*
 * Pins the texts made from durations in their two-unit, single-unit and colon forms, and the time
 * difference read from a clock. Each table row goes through both variants of a formatter. Spans
 * are cut to whole units rather than rounded. The culture test changes a setting that outlives it
 * and puts it back at its end.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "core/time/Clock.h"
#include "foundation/utils/NumberCulture.h"
#include "foundation/utils/TimeFormatting.h"

namespace {
using namespace foundation;
using namespace std::chrono;
using std::chrono::days;

TEST(TimeFormattingTest, TwoUnitTexts) {
    // The largest non-zero unit picks the pair, and 999 ms is cut to 0s. The span of -90 s splits
    // into -1 min and -30 s, and just the seconds part reaches the text.
    const struct {
        nanoseconds span;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {days(1) + hours(5), "1d 5h", "1d 5hr"},
        {days(12) + hours(23) + minutes(59), "12d 23h", "12d 23hr"},
        {hours(2) + minutes(3), "2h 3m", "2hr 3min"},
        {minutes(4) + seconds(5), "4m 5s", "4min 5sec"},
        {seconds(45), "45s", "45sec"},
        {seconds(0), "0s", "0sec"},
        {milliseconds(999), "0s", "0sec"},
        {seconds(-90), "-30s", "-30sec"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeFormat(c.span, true), c.shortText);
        EXPECT_EQ(TimeFormat(c.span, false), c.longText);
    }
}

TEST(TimeFormattingTest, SingleUnitTexts) {
    // One day and 20 hours stays "1 day". Seconds keep the plural even for 1, and the letter form
    // shows a bare 0 for zero and for negative spans.
    const struct {
        nanoseconds span;
        const char* words;
        const char* letter;
    } cases[] = {
        {days(1) + hours(20), "1 day", "1d"},
        {days(3), "3 days", "3d"},
        {days(2) + hours(3), "2 days", "2d"},
        {hours(1) + minutes(59), "1 hour", "1h"},
        {hours(5), "5 hours", "5h"},
        {minutes(1), "1 minute", "1m"},
        {minutes(7) + seconds(3), "7 minutes", "7m"},
        {seconds(40), "40 seconds", "40s"},
        {seconds(59), "59 seconds", "59s"},
        {seconds(1), "1 seconds", "1s"},
        {seconds(0), "0 seconds", "0"},
        {seconds(-90), "-30 seconds", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeFormatSingleElement(c.span), c.words);
        EXPECT_EQ(TimeFormatSingleElementShort(c.span), c.letter);
    }
}

TEST(TimeFormattingTest, ColonTextCountsEveryMinute) {
    // Hours and days are folded into minutes, 60 + 2 = 62 here, and the seconds are not padded.
    EXPECT_EQ(ShortTimeFormatColon(hours(1) + minutes(2) + seconds(3)), "62:3");
    EXPECT_EQ(ShortTimeFormatColon(seconds(65)), "1:5");
    EXPECT_EQ(ShortTimeFormatColon(days(1) + seconds(10)), "1440:10");
    EXPECT_EQ(ShortTimeFormatColon(seconds(0)), "0:0");
}

TEST(TimeFormattingTest, NumbersUseTheCulture) {
    SetNumberCulture("de-DE");
    // Whole numbers carry no group separators.
    EXPECT_EQ(TimeFormat(days(12345), true), "12345d 0h");
    // EXPECT does not end the test on a failure, so the culture is put back even when the check
    // above fails.
    SetNumberCulture("en-US");
}

TEST(TimeFormattingTest, TimeRemainingFromTheClock) {
    core::Clock clock;
    const core::UtcTime start = core::UtcTime{} + hours(24 * 365 * 50);
    clock.SetUtcStart(start);
    // The result is clock time minus the argument: a past moment gives a positive span, a future
    // one a negative span.
    EXPECT_EQ(TimeRemaining(clock, start - minutes(5)), minutes(5));
    EXPECT_EQ(TimeRemaining(clock, start + seconds(30)), seconds(-30));
    clock.BeginFrame(0.25);
    EXPECT_EQ(TimeRemaining(clock, start), milliseconds(250));
}

} // namespace
