#pragma once
// Unix time conversions.
#include <chrono>
#include <cstdint>

namespace framework::DateTimeExtensions {

// The UTC time that many whole seconds after 1970-01-01 00:00:00 UTC; the fraction is dropped.
std::chrono::sys_seconds FromUnixTimestamp(double unixTimestamp);

// Whole seconds from 1970-01-01 00:00:00 to the time, cut toward zero. A local (wall-clock) time is
// measured from the local 1970-01-01 00:00:00, as the kind of the time says.
std::int64_t ToUnixTimestamp(std::chrono::system_clock::time_point dateTime);
std::int64_t ToUnixTimestamp(std::chrono::local_time<std::chrono::system_clock::duration> dateTime);

} // namespace framework::DateTimeExtensions
