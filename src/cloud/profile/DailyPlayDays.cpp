/*
 * Keeps a short history of levels finished per calendar day, keyed by dates as text. CountToday
 * turns each key back into a day, drops old days, joins equal ones, sorts them and writes a new
 * map through DayKey. The input map is not changed and nothing is kept between calls.
 */
#include "cloud/profile/DailyPlayDays.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include <fmt/format.h>

namespace cloud {
namespace {

// from_chars must use up the whole piece, so "3x" gives nothing instead of 3.
std::optional<int> Number(const std::string& text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::string DailyPlayDays::DayKey(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
}

// "3/4/2025" splits into 3, 4 and 2025. A third slash ends up in the year piece, which is then too
// long.
std::optional<std::chrono::sys_days> DailyPlayDays::ParseDayKey(const std::string& key) {
    const auto first = key.find('/');
    const auto second = first == std::string::npos ? std::string::npos : key.find('/', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const auto month = Number(key.substr(0, first), 1, 2);
    const auto day = Number(key.substr(first + 1, second - first - 1), 1, 2);
    const auto year = Number(key.substr(second + 1), 4, 4);
    if (!month || !day || !year) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    // 02/30/2025 passes the length checks but is no real date; unchecked, it would convert to
    // March 2.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

DocumentMap<std::int32_t> DailyPlayDays::CountToday(const DocumentMap<std::int32_t>& days,
                                                    std::chrono::sys_days today) {
    DocumentMap<std::int32_t> result;
    if (days.empty()) {
        result[DayKey(today)] = 1;
        return result;
    }
    std::vector<std::pair<std::chrono::sys_days, std::int32_t>> dated;
    for (const auto& [key, count] : days) {
        const auto day = ParseDayKey(key);
        if (!day) throw ProfileValueError("not a day: \"" + key + "\"");
        // With today 03/15/2025, 03/01 is 14 days back and stays, while 02/28 is 15 days back and
        // goes.
        if ((today - *day).count() >= KeptDays) continue;
        // Two spellings of one day ("3/4/2025", "03/04/2025") count together.
        auto same = std::find_if(dated.begin(), dated.end(), [&](const auto& e) { return e.first == *day; });
        if (same != dated.end())
            same->second += count;
        else
            dated.emplace_back(*day, count);
    }
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!dated.empty() && dated.front().first == today)
        ++dated.front().second;
    else
        dated.insert(dated.begin(), {today, 1});
    // The map keeps insertion order, so writing the sorted list in turn is what puts the newest
    // day first.
    for (const auto& [day, count] : dated)
        result[DayKey(day)] = count;
    return result;
}

std::string DailyPlayDays::MonthKey(int year, int month) {
    return fmt::format("{:04}/{:02}/01", year, month);
}

} // namespace cloud
