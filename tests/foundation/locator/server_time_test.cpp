/*
 * Checks a server clock value built from date text plus an optional delta in seconds, its tick
 * count, and the round trip between text and time. Unreadable text must yield a logged error and a
 * usable date instead of a failure.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/log/Log.h"
#include "foundation/locator/ServerTime.h"

using namespace foundation;
using namespace std::chrono;

TEST(ServerTimeTest, DeltaIsAddedToTheServerDate) {
    const ServerTime plain("2026-12-27 14:30:05");
    const ServerTime later("2026-12-27 14:30:05", 2.5f);
    EXPECT_EQ(later.ServerDate() - plain.ServerDate(), milliseconds(2500));
    // A tick is 100 ns, so 2.5 s is 2.5 * 10,000,000 = 25,000,000 ticks.
    EXPECT_EQ(later.ServerTick() - plain.ServerTick(), 25000000);
}

TEST(ServerTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(ServerTime("1970-01-01 00:00:00").ServerTick(), ServerTime::kUnixEpochTicks);
    // 2024-03-05 18:20:11 UTC, as .NET counts it.
    EXPECT_EQ(ServerTime("2024-03-05T18:20:11Z").ServerTick(), 638452596110000000LL);
}

TEST(ServerTimeTest, FormatAndParseAgreeToTheSecond) {
    const auto date =
        sys_days{year{2025} / 2 / 28} + hours{23} + minutes{59} + seconds{58} + milliseconds{700};
    const std::string text = ServerTime::Format(date);
    EXPECT_EQ(text, "2025-02-28 23:59:58");
    // The text has no fraction, so the 700 ms are cut off, not rounded up to 23:59:59.
    EXPECT_EQ(*ServerTime::Parse(text), floor<seconds>(date));
}

TEST(ServerTimeTest, UnreadableTextIsLoggedAndTheDeviceClockAnswers) {
    // The third text is well formed but names no real day; the last has a valid time followed by
    // extra characters.
    for (const char* bad : {"", "yesterday", "2025-02-30 10:00:00", "2025-01-01 10:00:00+junk"}) {
        core::LogCapture log;
        EXPECT_FALSE(ServerTime::Parse(bad).has_value()) << bad;
        const auto date = ServerTime(bad).ServerDate();
        EXPECT_GT(date, sys_days{year{2020} / 1 / 1}) << bad;
        EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "is not a date and time")) << bad;
    }
}
