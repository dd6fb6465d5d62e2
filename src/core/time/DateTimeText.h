#pragma once
// Date-and-time texts as the league nodes store them: "2026-03-15T12:00:00Z", with an optional
// fraction and a "+hh:mm" offset, or the same with a blank for the "T"; "03/15/2026 12:00:00" (the
// invariant short date, optionally with a time) too. A text without a zone is local time.
#include <chrono>
#include <optional>
#include <string>

#include "core/time/Clock.h"

namespace core {

// `utcOffsetSeconds`: the device's offset, applied to a text without a zone.
std::optional<UtcTime> ParseDateTimeText(const std::string& text, int utcOffsetSeconds);

// "yyyy-MM-ddTHH:mm:ssZ".
std::string FormatUtcDateTime(UtcTime time);

} // namespace core
