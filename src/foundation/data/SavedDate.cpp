/*
 * Converts dates between UTC time points, counts of 100-nanosecond ticks with a kind, and the
 * single 64-bit number that is saved. Local dates are shifted to UTC when packed and back to
 * wall-clock time when unpacked; the caller supplies the offset for each step.
 */
#include "foundation/data/SavedDate.h"

#include <chrono>

namespace foundation {
namespace {

// The low 62 bits hold the ticks and the top two the kind.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int kKindShift = 62;

} // namespace

SavedDate SavedDate::FromUtc(core::UtcTime time) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            time.time_since_epoch());
    return {UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc};
}

// Only a local date is shifted; one without a kind is taken as UTC. With an offset of 3600, local
// 13:00 becomes 12:00.
core::UtcTime SavedDate::ToUtc(int utcOffsetSeconds) const {
    std::int64_t utcTicks = ticks;
    if (kind == DateTimeKind::Local) utcTicks -= static_cast<std::int64_t>(utcOffsetSeconds) * TicksPerSecond;
    const std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> sinceEpoch(utcTicks -
                                                                                    UnixEpochTicks);
    return core::UtcTime(std::chrono::duration_cast<core::UtcTime::duration>(sinceEpoch));
}

// The kind's numeric value goes into the top bits, so the enumerators must keep the values
// FromBinary expects: 0 unspecified, 1 UTC.
std::int64_t SavedDate::ToBinary(int utcOffsetSeconds) const {
    std::int64_t stored = ticks;
    if (kind == DateTimeKind::Local) stored -= static_cast<std::int64_t>(utcOffsetSeconds) * TicksPerSecond;
    const std::uint64_t code =
        (static_cast<std::uint64_t>(stored) & kTicksMask) | (static_cast<std::uint64_t>(kind) << kKindShift);
    return static_cast<std::int64_t>(code);
}

// A local date saved at offset 3600 and read at 7200 shows one hour later on the clock but is the
// same instant.
SavedDate SavedDate::FromBinary(std::int64_t code, int utcOffsetSeconds) {
    const auto raw = static_cast<std::uint64_t>(code);
    // Both top bits set is a local time too (one that fell in a daylight-saving overlap).
    const auto bits = raw >> kKindShift;
    const auto kind = bits == 0   ? DateTimeKind::Unspecified
                      : bits == 1 ? DateTimeKind::Utc
                                  : DateTimeKind::Local;
    std::int64_t ticks = static_cast<std::int64_t>(raw & kTicksMask);
    if (kind == DateTimeKind::Local) ticks += static_cast<std::int64_t>(utcOffsetSeconds) * TicksPerSecond;
    return {ticks, kind};
}

} // namespace foundation
