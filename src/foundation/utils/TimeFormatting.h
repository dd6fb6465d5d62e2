#pragma once
// Duration texts for countdowns. Components (hours, minutes, seconds) are truncated toward zero, so
// every component of a negative duration is zero or negative.
#include <chrono>
#include <string>

#include "core/time/Clock.h"

namespace foundation {

// "1d 5h" / "1d 5hr", "2h 3m" / "2hr 3min", "4m 5s" / "4min 5sec", "45s" / "45sec".
std::string TimeFormat(std::chrono::nanoseconds span, bool isShort);
// "1 day", "3 days", "1 hour", "5 minutes", "40 seconds": the largest unit only.
std::string TimeFormatSingleElement(std::chrono::nanoseconds span);
// Whole minutes (hours and days counted in) and the seconds component, unpadded: "62:3".
std::string ShortTimeFormatColon(std::chrono::nanoseconds span);
// "2d", "3h", "4m", "59s", or "0" when no unit reaches 1.
std::string TimeFormatSingleElementShort(std::chrono::nanoseconds span);

// The clock's current UTC time minus `timestamp`: positive for a timestamp in the past.
std::chrono::nanoseconds TimeRemaining(const core::Clock& clock, core::UtcTime timestamp);

} // namespace foundation
