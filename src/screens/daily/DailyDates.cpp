/*
 * Calendar and bit arithmetic for the daily pages, built on std::chrono and free of shared state.
 * Months and days count from 1 but mask bits from 0, so callers pass day - 1 wherever a bit is
 * expected.
 */
#include "screens/daily/DailyDates.h"

#include <bit>
#include <cstdio>

#include <fmt/format.h>

namespace screens {

namespace {
using namespace std::chrono;

constexpr auto kServerDateTolerance = hours(25);

year_month_day Ymd(int year, int month, int day) {
    return year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                          std::chrono::day(static_cast<unsigned>(day))};
}
} // namespace

CivilDate ToCivil(system_clock::time_point moment) {
    // Rounds down rather than toward zero, so an hour before the epoch falls on 31 December 1969,
    // not 1 January 1970.
    const year_month_day ymd{floor<days>(moment)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string MonthKey(int year, int month) {
    return fmt::format("{:04}/{:02}/01", year, month);
}

std::optional<CivilDate> ParseMonthKey(const std::string& key) {
    int y = 0, m = 0, d = 0, used = 0;
    // The %n count is not among the three conversions; requiring it to be 10 rejects a match that
    // ends early.
    if (key.size() != 10 || std::sscanf(key.c_str(), "%4d/%2d/%2d%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    if (key[4] != '/' || key[7] != '/' || m < 1 || m > 12 || d < 1) return std::nullopt;
    // Catches days the month lacks, such as 2025/02/30.
    if (!Ymd(y, m, d).ok()) return std::nullopt;
    return CivilDate{y, m, d};
}

int DaysInMonth(int year, int month) {
    const year_month_day_last last{std::chrono::year(year),
                                   month_day_last{std::chrono::month(static_cast<unsigned>(month))}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int MondayFirstOffset(int year, int month) {
    const weekday first{sys_days{Ymd(year, month, 1)}};
    // c_encoding: Sunday 0 ... Saturday 6.
    return static_cast<int>((first.c_encoding() + 6) % 7);
}

bool IsBitSet(std::int64_t mask, int bit) {
    return bit >= 0 && bit < 32 && ((static_cast<std::uint64_t>(mask) >> bit) & 1u) != 0;
}

std::int32_t WithBit(std::int32_t mask, int bit) {
    if (bit < 0 || bit >= 32) return mask;
    // Shifting an unsigned one keeps bit 31 clear of signed overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) | (std::uint32_t{1} << bit));
}

int CountSetBits(std::int64_t mask) {
    // Only the low 32 bits count, so a sign-extended -1 gives 32, not 64.
    return std::popcount(static_cast<std::uint32_t>(static_cast<std::uint64_t>(mask)));
}

int LastPlayableIndex(std::int64_t mask, int today) {
    // With mask 0b1101 and today 4, bits 3 and 2 are won and bit 1 is not, so the result is 1, day
    // 2.
    for (int i = std::min(today, 32) - 1; i >= 0; --i)
        if (!IsBitSet(mask, i)) return i;
    return -1;
}

system_clock::time_point PlayerDate(system_clock::time_point deviceLocal, system_clock::time_point serverDate) {
    // Larger minus smaller, so a clock running ahead is treated like one running behind.
    const auto apart = deviceLocal > serverDate ? deviceLocal - serverDate : serverDate - deviceLocal;
    return apart >= kServerDateTolerance ? serverDate : deviceLocal;
}

} // namespace screens
