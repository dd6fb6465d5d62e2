#pragma once
// The 64-bit form a date-time is stored in together with its kind: the tick count (100 ns since
// 0001-01-01) for a time without a kind, with bit 62 set in addition for a UTC time. A plain tick
// count reads back as the same time.
#include <cstdint>

namespace cloud {

struct PackedDateTime {
    static constexpr std::int64_t UtcFlag = std::int64_t{1} << 62;
    static constexpr std::int64_t TicksMask = (std::int64_t{1} << 62) - 1;

    std::int64_t ticks = 0;
    bool utc = false;

    static PackedDateTime FromBinary(std::int64_t packed) {
        return {packed & TicksMask, (packed & UtcFlag) != 0};
    }
    std::int64_t ToBinary() const { return utc ? (ticks | UtcFlag) : ticks; }
    bool operator==(const PackedDateTime&) const = default;
};

} // namespace cloud
