#pragma once
// The message a banned player sees: the reason, the time left or the permanent-ban line, and the
// support line. The reason is the backend's text: show it with rich text off.
#include <string>

#include "framework/sondel/DateTimeOffset.h"

namespace framework {

inline constexpr const char* BannedPlayerTitle = "Account Suspended";

// An empty reason reads "Unknown"; a ban end of the minimum value (no end given) is permanent.
std::string BannedPlayerText(const std::string& reason, Sondel::DateTimeOffset until,
                             Sondel::DateTimeOffset now);

// "YYYY-MM-DD HH:MM:SS +00:00", for log lines.
std::string FormatDateTimeOffset(Sondel::DateTimeOffset time);

} // namespace framework
