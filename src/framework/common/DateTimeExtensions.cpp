#include "framework/common/DateTimeExtensions.h"

#include <cmath>
#include <limits>

namespace framework::DateTimeExtensions {

std::chrono::sys_seconds FromUnixTimestamp(double unixTimestamp) {
    double whole = std::trunc(unixTimestamp);
    // Out-of-range input is clamped rather than left to undefined conversion.
    constexpr double limit = 8.0e15; // far beyond any calendar date, well inside int64 seconds
    if (!std::isfinite(whole)) whole = whole > 0 ? limit : -limit;
    if (whole > limit) whole = limit;
    if (whole < -limit) whole = -limit;
    return std::chrono::sys_seconds(std::chrono::seconds(static_cast<std::int64_t>(whole)));
}

std::int64_t ToUnixTimestamp(std::chrono::system_clock::time_point dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

std::int64_t ToUnixTimestamp(std::chrono::local_time<std::chrono::system_clock::duration> dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

} // namespace framework::DateTimeExtensions
