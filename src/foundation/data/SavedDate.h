#pragma once
// A date as the player data keeps it: ticks of 100 ns since 0001-01-01 00:00 and what the ticks mean.
// In the save file it is one 64-bit code: the low 62 bits hold the ticks, the top two bits the kind;
// a local time is stored as the ticks of the same instant in UTC and turned back on reading.
#include <cstdint>

#include "core/time/Clock.h"

namespace foundation {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct SavedDate {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks at 1970-01-01 00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static SavedDate FromUtc(core::UtcTime time);
    // The instant, reading an unspecified time as UTC and a local one with `utcOffsetSeconds`.
    core::UtcTime ToUtc(int utcOffsetSeconds = 0) const;

    // The stored code; a local time goes to UTC with `utcOffsetSeconds` (local = UTC + offset).
    std::int64_t ToBinary(int utcOffsetSeconds = 0) const;
    static SavedDate FromBinary(std::int64_t code, int utcOffsetSeconds = 0);

    friend bool operator==(const SavedDate&, const SavedDate&) = default;
};

} // namespace foundation
