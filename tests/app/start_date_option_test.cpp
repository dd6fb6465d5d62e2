/*
 * Checks that ParseStartDate reads a bare date as noon UTC and a date with a time as that time,
 * with or without a final Z, and gives no value for malformed text.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using namespace std::chrono;

TEST(StartDateOption, ADateIsNoonUtcAndATimeIsTakenAsItStands) {
    EXPECT_EQ(app::ParseStartDate("2025-03-14"), sys_days{2025y / 3 / 14} + hours(12));
    EXPECT_EQ(app::ParseStartDate("2025-03-14T23:59:30"), sys_days{2025y / 3 / 14} + hours(23) + minutes(59) + seconds(30));
    EXPECT_EQ(app::ParseStartDate("2027-03-10T09:30:00Z"), sys_days{2027y / 3 / 10} + hours(9) + minutes(30));
    // Among these, 2025-02-30 has the right form but names no real day, and 2025-03-14Z has a zone
    // mark without a time.
    for (const char* bad : {"", "2025-3-14", "14/03/2025", "2025-03-14 10:00:00", "2025-02-30", "2025-03-14Z", "2025-03-14T10:00:00+01", "tomorrow"})
        EXPECT_FALSE(app::ParseStartDate(bad).has_value()) << bad;
}

} // namespace
