/*
 * Turns date texts into UTC instants and back. ParseDateTimeText tries three layouts in turn, lets
 * ReadZone judge what follows the seconds, has Compose check the fields and build the instant as
 * if they were UTC, and only then subtracts the offset. A text that fits no layout, or has a field
 * out of range, gives nullopt.
 */
#include "core/time/DateTimeText.h"

#include <cstdio>

namespace core {
namespace {

bool ValidDate(int y, int m, int d) {
    return std::chrono::year_month_day(std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                       std::chrono::day(static_cast<unsigned>(d)))
        .ok();
}

std::optional<UtcTime> Compose(int y, int mo, int d, int h, int mi, int s) {
    // Without the date check 30 February would turn into a day in March. 24:00:00 and a leap
    // second (60) are refused.
    if (!ValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const std::chrono::sys_days day = std::chrono::year_month_day(
        std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)), std::chrono::day(static_cast<unsigned>(d)));
    return UtcTime(day) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s);
}

// The zone part after the seconds (and an optional fraction): nothing (local), "Z" or "+hh:mm".
bool ReadZone(const char* rest, bool& hasZone, int& offsetSeconds) {
    // The fraction must have a digit but is dropped: 12:00:00.75Z reads as 12:00:00.
    if (*rest == '.') {
        ++rest;
        if (*rest < '0' || *rest > '9') return false;
        while (*rest >= '0' && *rest <= '9') ++rest;
    }
    hasZone = false;
    offsetSeconds = 0;
    if (*rest == '\0') return true;
    if ((rest[0] == 'Z' || rest[0] == 'z') && rest[1] == '\0') {
        hasZone = true;
        return true;
    }
    if (rest[0] == '+' || rest[0] == '-') {
        int hh = 0, mm = 0, used = 0;
        // `used` counts from after the sign, hence the 1 added to find the end; text after the
        // minutes is refused.
        if (std::sscanf(rest + 1, "%2d:%2d%n", &hh, &mm, &used) != 2 || rest[1 + used] != '\0') return false;
        if (hh > 14 || mm > 59) return false;
        hasZone = true;
        offsetSeconds = (rest[0] == '-' ? -1 : 1) * (hh * 3600 + mm * 60);
        return true;
    }
    return false;
}

} // namespace

std::optional<UtcTime> ParseDateTimeText(const std::string& text, int utcOffsetSeconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const char* c = text.c_str();
    std::optional<UtcTime> time;
    bool hasZone = false;
    int zoneOffset = 0;
    char sep = 0;
    if (std::sscanf(c, "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) == 7 &&
        (sep == 'T' || sep == ' ')) {
        if (!ReadZone(c + used, hasZone, zoneOffset)) return std::nullopt;
        time = Compose(y, mo, d, h, mi, s);
    } else if (std::sscanf(c, "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &used) == 6) {
        if (!ReadZone(c + used, hasZone, zoneOffset)) return std::nullopt;
        time = Compose(y, mo, d, h, mi, s);
    } else if (used = 0; std::sscanf(c, "%2d/%2d/%4d%n", &mo, &d, &y, &used) == 3 && c[used] == '\0') {
        // A bare date means midnight. The end check above keeps "03/15/2026 12:00", whose time
        // lacks seconds, from passing as one.
        time = Compose(y, mo, d, 0, 0, 0);
    } else {
        return std::nullopt;
    }
    if (!time) return std::nullopt;
    // Local time is UTC plus the offset, so the offset is taken off: 12:00:00+02:00 becomes
    // 10:00:00 UTC.
    return *time - std::chrono::seconds(hasZone ? zoneOffset : utcOffsetSeconds);
}

std::string FormatUtcDateTime(UtcTime time) {
    // floor rather than a truncating cast: before 1970 the day must still start at or before the
    // time, or the seconds below would be negative.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day ymd(day);
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(time - day).count();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return buffer;
}

} // namespace core
