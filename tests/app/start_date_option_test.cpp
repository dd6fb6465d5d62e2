#include <chrono>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using namespace std::chrono;

TEST(StartDateOption, ADateIsNoonUtcAndATimeIsTakenAsItStands) {
    EXPECT_EQ(app::ParseStartDate("2025-03-14"), sys_days{2025y / 3 / 14} + hours(12));
    EXPECT_EQ(app::ParseStartDate("2025-03-14T23:59:30"), sys_days{2025y / 3 / 14} + hours(23) + minutes(59) + seconds(30));
    for (const char* bad : {"", "2025-3-14", "14/03/2025", "2025-03-14 10:00:00", "2025-02-30", "tomorrow"})
        EXPECT_FALSE(app::ParseStartDate(bad).has_value()) << bad;
}

} // namespace
