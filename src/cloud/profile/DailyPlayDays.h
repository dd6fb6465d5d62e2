#pragma once
// The day map of the profile ("DailyPlayData"): a calendar day of the device's local clock as
// "MM/dd/yyyy" -> default levels finished that day. Only the last 15 days are kept, newest first.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "cloud/profile/DocumentValues.h"

namespace cloud {

struct DailyPlayDays {
    static constexpr int KeptDays = 15;

    static std::string DayKey(std::chrono::sys_days day);
    // The day of a key; nothing when it is not "M/d/yyyy".
    static std::optional<std::chrono::sys_days> ParseDayKey(const std::string& key);
    // The map after counting one level finished `today`. Throws ProfileValueError when a key is not
    // a day (the caller keeps the map as it was).
    static DocumentMap<std::int32_t> CountToday(const DocumentMap<std::int32_t>& days,
                                                std::chrono::sys_days today);
    // "yyyy/MM/01": the key of a month in the daily maps.
    static std::string MonthKey(int year, int month);
};

} // namespace cloud
