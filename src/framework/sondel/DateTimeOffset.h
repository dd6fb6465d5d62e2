#pragma once
// Points in time as the SDK reports them (ban ends, token expiries): UTC milliseconds, with the
// smallest and largest values standing for "no end known" and "never ends".
#include <chrono>
#include <cstdint>

namespace Sondel {

using DateTimeOffset = std::chrono::sys_time<std::chrono::milliseconds>;

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z.
inline constexpr DateTimeOffset DateTimeOffsetMinValue{std::chrono::milliseconds(-62135596800000LL)};
inline constexpr DateTimeOffset DateTimeOffsetMaxValue{std::chrono::milliseconds(253402300799999LL)};

inline DateTimeOffset FromUnixMilliseconds(std::int64_t ms) {
    return DateTimeOffset{std::chrono::milliseconds(ms)};
}
inline std::int64_t ToUnixMilliseconds(DateTimeOffset time) {
    return time.time_since_epoch().count();
}

} // namespace Sondel
