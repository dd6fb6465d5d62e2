/*
 * Builds the English text a suspended player reads, and a fixed-form UTC time stamp. The text
 * grows in order: headline, reason, ban length, support line. The length line comes from comparing
 * the ban end with the current time, which the caller passes in, so the result depends on the
 * arguments alone. A ban end at or before that time adds no length line.
 */
#include "framework/session/BannedPlayerText.h"

#include <chrono>

#include <fmt/format.h>

namespace framework {

std::string BannedPlayerText(const std::string& reason, Sondel::DateTimeOffset until,
                             Sondel::DateTimeOffset now) {
    using namespace std::chrono;
    const std::string shownReason = reason.empty() ? "Unknown" : reason;
    // Folds the no-end value into the maximum, so one test below covers both forms of a permanent
    // ban.
    if (until == Sondel::DateTimeOffsetMinValue) until = Sondel::DateTimeOffsetMaxValue;

    std::string text = "Your account has been suspended.";
    text += "\n\nReason: " + shownReason;
    if (until == Sondel::DateTimeOffsetMaxValue) {
        text += "\n\nThis is a permanent ban.";
    } else if (until > now) {
        const milliseconds left = until - now;
        // Units are rounded down and the largest non-zero one is shown: 49 hours read 2 day(s), 90
        // minutes read 1 hour(s).
        const auto days = duration_cast<hours>(left).count() / 24;
        const auto hoursPart = duration_cast<hours>(left).count() % 24;
        const auto minutesPart = duration_cast<minutes>(left).count() % 60;
        if (days >= 1)
            text += fmt::format("\n\nBan expires in {0} day(s).", days);
        else if (hoursPart >= 1)
            text += fmt::format("\n\nBan expires in {0} hour(s).", hoursPart);
        else
            text += fmt::format("\n\nBan expires in {0} minute(s).", minutesPart);
    }
    text += "\n\nPlease contact support if you believe this is an error.";
    return text;
}

std::string FormatDateTimeOffset(Sondel::DateTimeOffset time) {
    using namespace std::chrono;
    // floor rounds down for times before 1970 too, where a cast would round up, so the time of day
    // stays non-negative.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{time - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} +00:00", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

} // namespace framework
