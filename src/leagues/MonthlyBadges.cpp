/*
 * Picks the trophy months that fall in the three months ending today, fills gaps with empty ones
 * and sorts them oldest first. Months are compared as one running count, year × 12 + month, so a
 * turn of the year needs no special case.
 */
#include "leagues/MonthlyBadges.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace leagues {

int MonthDifference(int yearA, int monthA, int yearB, int monthB) { return (yearA - yearB) * 12 + monthA - monthB; }

int BadgeTier(std::int32_t value) {
    // The higher bit wins: 6 has both bits set and gives tier 2.
    if (value & 4) return 2;
    if (value & 2) return 1;
    return 0;
}

std::vector<BadgeMonth> BadgeMonths(const cloud::DocumentMap<std::int32_t>& trophies,
                                    std::chrono::year_month_day today) {
    const int year = static_cast<int>(today.year());
    const int month = static_cast<int>(static_cast<unsigned>(today.month()));
    std::vector<BadgeMonth> months;
    for (const auto& [key, value] : trophies) {
        // Zero entries are skipped before their key is parsed; the fill below puts the month back
        // with value 0.
        if (value == 0) continue;
        int y = 0, m = 0, d = 0, used = 0;
        // %n is not counted in the result, hence 3; `used` proves that the whole key was read.
        if (key.size() != 10 || std::sscanf(key.c_str(), "%4d/%2d/%2d%n", &y, &m, &d, &used) != 3 || used != 10 ||
            m < 1 || m > 12 || d < 1 || d > 31)
            throw std::invalid_argument("a trophy month is not yyyy/MM/dd");
        const int back = MonthDifference(year, month, y, m);
        if (back >= 0 && back <= 2) months.push_back({y, m, value});
    }
    if (months.size() <= 2) {
        for (int k = 0; k <= 2; ++k) {
            // January 2024 with k = 1 gives 24287, which is month 12 of 2023.
            const int index = year * 12 + month - 1 - k;
            const int m = index % 12 + 1;
            const bool has = std::any_of(months.begin(), months.end(), [m](const BadgeMonth& b) { return b.month == m; });
            if (!has) months.push_back({index / 12, m, 0});
        }
    }
    std::sort(months.begin(), months.end(), [](const BadgeMonth& a, const BadgeMonth& b) {
        return a.year * 12 + a.month < b.year * 12 + b.month;
    });
    return months;
}

engine::Color PlainBadgeColor(int tier) {
    switch (tier) {
    case 2: return engine::Color::FromBytes(0xF1, 0xC4, 0x0F);
    case 1: return engine::Color::FromBytes(0xBD, 0xC3, 0xC7);
    default: return engine::Color::FromBytes(0xCD, 0x7F, 0x32);
    }
}

} // namespace leagues
