/*
 * Tests the message shown to a banned player and the text form of a ban's end. BannedPlayerText
 * puts together a fixed opening, the reason, the time left and a support line, working out the
 * time left from the two times passed to it.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "framework/session/BannedPlayerText.h"

using namespace std::chrono;
using framework::BannedPlayerText;
using Sondel::DateTimeOffset;

namespace {

// A fixed present moment keeps the time left the same on each run, whatever the real clock says.
const DateTimeOffset kNow = Sondel::FromUnixMilliseconds(1'800'000'000'000LL);
constexpr const char* kHead = "Your account has been suspended.\n\nReason: ";
constexpr const char* kTail = "\n\nPlease contact support if you believe this is an error.";

struct Case {
    const char* name;
    std::string reason;
    DateTimeOffset until;
    std::string expected; // between the reason and the support line
    std::string expectedReason;
};

} // namespace

TEST(BannedPlayerText, ReasonTimeLeftAndSupportLine) {
    // Only the largest whole unit is shown, rounded down: 51 hours give 2 days, 90 minutes give 1
    // hour, and 59 minutes stay minutes. Both extreme dates mean a permanent ban, so the minimum
    // must not be taken for an end that has passed, which yields no expiry text.
    const Case cases[] = {
        {"two days three hours", "Cheating", kNow + hours(51), "\n\nBan expires in 2 day(s).", "Cheating"},
        {"ninety minutes", "Cheating", kNow + minutes(90), "\n\nBan expires in 1 hour(s).", "Cheating"},
        {"fifty-nine minutes", "Cheating", kNow + minutes(59), "\n\nBan expires in 59 minute(s).",
         "Cheating"},
        {"no end given", "Cheating", Sondel::DateTimeOffsetMinValue, "\n\nThis is a permanent ban.",
         "Cheating"},
        {"permanent", "Cheating", Sondel::DateTimeOffsetMaxValue, "\n\nThis is a permanent ban.", "Cheating"},
        {"end passed", "Cheating", kNow - minutes(5), "", "Cheating"},
        {"empty reason", "", kNow + hours(49), "\n\nBan expires in 2 day(s).", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BannedPlayerText(c.reason, c.until, kNow), kHead + c.expectedReason + c.expected + kTail);
    }
}

TEST(BannedPlayerText, LogFormOfAnEnd) {
    EXPECT_EQ(framework::FormatDateTimeOffset(Sondel::DateTimeOffsetMaxValue), "9999-12-31 23:59:59 +00:00");
    EXPECT_EQ(framework::FormatDateTimeOffset(Sondel::DateTimeOffsetMinValue), "0001-01-01 00:00:00 +00:00");
    // One day of 86,400 seconds plus 3,723 seconds, which is 1 hour, 2 minutes and 3 seconds, so
    // each field has a different value and a swap would show.
    EXPECT_EQ(framework::FormatDateTimeOffset(Sondel::FromUnixMilliseconds(86'400'000LL + 3'723'000LL)),
              "1970-01-02 01:02:03 +00:00");
}
