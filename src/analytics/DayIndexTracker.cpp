/*
 * Turns the stored first-open time and the device's UTC clock into elapsed seconds, which two
 * static methods floor to whole days or hours. Initialize compares that day with the configured
 * entries and marks in the preferences the ones it returns. A missing or unreadable first-open
 * time passes through as an empty optional, so no entry is chosen or marked then.
 */
#include "analytics/DayIndexTracker.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "analytics/AnalyticsService.h"
#include "core/time/DeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework::analytics {
namespace {

std::optional<std::chrono::seconds> SinceFirstOpen() {
    const std::string stored = engine::PlayerPrefs::GetString(AnalyticsService::FirstOpenTimeKey, "");
    const auto first = stored.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = stored.find_last_not_of(" \t\r\n");
    std::int64_t seconds = 0;
    const char* begin = stored.data() + first;
    const char* end = stored.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, seconds);
    // from_chars stops at the first character it cannot use, so the pointer check rejects text
    // such as "12x"; a number too large for 64 bits is rejected by the error code.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        core::DeviceClock::Current().utcNow().time_since_epoch());
    return now - std::chrono::seconds(seconds);
}

// Whole units, rounded down (so a clock set back gives a negative index).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates towards zero, so one is taken off when there is a remainder and the
    // signs differ: -1 second over 86400 gives day -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

std::optional<std::int64_t> DayIndexTracker::DaysSinceFirstOpen() {
    const auto elapsed = SinceFirstOpen();
    if (!elapsed) return std::nullopt;
    return FloorDiv(elapsed->count(), 24 * 3600);
}

std::optional<std::int64_t> DayIndexTracker::HoursSinceFirstOpen() {
    const auto elapsed = SinceFirstOpen();
    if (!elapsed) return std::nullopt;
    return FloorDiv(elapsed->count(), 3600);
}

std::optional<std::vector<ReachDayEvent>> DayIndexTracker::Initialize() {
    if (!settings_ || settings_->ReachDayEvents.empty()) return std::nullopt;
    const auto day = DaysSinceFirstOpen();
    if (!day) return std::nullopt;
    auto markerOf = [](const ReachDayEvent& entry) {
        return fmt::format("{0}-{1}", entry.DayIndex, entry.EventId.Value());
    };
    // The day must match exactly: a player who starts on days 2 and 4 never gets an entry for day
    // 3.
    std::vector<ReachDayEvent> due;
    // Chosen in full before any marker is written, so equal entries are all sent.
    for (const auto& entry : settings_->ReachDayEvents)
        if (entry.DayIndex == *day && !engine::PlayerPrefs::HasKey(markerOf(entry))) due.push_back(entry);
    for (const auto& entry : due)
        engine::PlayerPrefs::SetInt(markerOf(entry), 1);
    return due;
}

} // namespace framework::analytics
