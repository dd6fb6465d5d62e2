#pragma once
// The text form of the times that cache records and side files carry.
#include <optional>
#include <string>
#include <string_view>

#include "core/time/Clock.h"

namespace cloud {

// ISO 8601 in UTC with a fraction of a second and "Z": 2026-12-27T17:05:00.1234567Z.
std::string FormatUtcTime(core::UtcTime time);
// Reads that form back (any number of fraction digits, or none); nothing for any other text.
std::optional<core::UtcTime> ParseUtcTime(std::string_view text);
// `to - from`, held at the largest or smallest duration where the difference does not fit (two times
// near the ends of the clock's range are further apart than it can count).
core::UtcTime::duration SaturatedSince(core::UtcTime from, core::UtcTime to);

} // namespace cloud
