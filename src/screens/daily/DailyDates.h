#pragma once
// Dates of the daily challenge: the month key that files a month's progress and trophy masks in the
// profile, the month grid (weeks start on Monday), the masks' bits, and the player's date.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace screens {

struct CivilDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The calendar date of a wall-clock moment (a local or a UTC time read as it stands).
CivilDate ToCivil(std::chrono::system_clock::time_point moment);

// The first day of the month written "yyyy/MM/dd": 14 March 2025 files under "2025/03/01".
std::string MonthKey(int year, int month);
// The month of a key; none for a text that is not "yyyy/MM/dd" with a real date.
std::optional<CivilDate> ParseMonthKey(const std::string& key);

int DaysInMonth(int year, int month);
// The column of the month's first day in a week that starts on Monday: Monday 0 ... Sunday 6.
int MondayFirstOffset(int year, int month);

// Masks are 32 bits, bit 0 first: bit d-1 is day d won, bit i is trophy i claimed.
bool IsBitSet(std::int64_t mask, int bit);
std::int32_t WithBit(std::int32_t mask, int bit);
int CountSetBits(std::int64_t mask);
// The latest day up to `today` that is not won, as a bit index (day - 1); -1 when every one is.
int LastPlayableIndex(std::int64_t mask, int today);

// The date the daily pages use: the device's local time, unless it lies 25 hours or more away from
// the server's date, then the server's.
std::chrono::system_clock::time_point PlayerDate(std::chrono::system_clock::time_point deviceLocal,
                                                 std::chrono::system_clock::time_point serverDate);

} // namespace screens
