#pragma once
// The device's time as the game reads it: wall time in UTC, the local zone's offset and the uptime.
// One clock serves the whole process: DeviceClock::Current() is the current ProcessContext's, which
// is the running frame loop's clock (manual in tests and headless runs) unless the context was given
// another one. Nothing else reads the system's clock for device time.
#include <chrono>
#include <cstdint>

namespace core {

using UtcTime = std::chrono::system_clock::time_point;

class DeviceClock {
public:
    virtual ~DeviceClock() = default;

    virtual UtcTime utcNow() const = 0;
    virtual int utcOffsetSeconds() const = 0;
    // Device uptime in milliseconds.
    virtual std::int64_t uptimeMilliseconds() const = 0;
    UtcTime localNow() const { return utcNow() + std::chrono::seconds(utcOffsetSeconds()); }

    static DeviceClock& Current();
};

// The system's wall clock, for a process with no frame loop (a tool, a plain unit test): nothing has
// run yet, so the uptime is 0, and the zone is UTC.
class SystemDeviceClock final : public DeviceClock {
public:
    UtcTime utcNow() const override { return std::chrono::system_clock::now(); }
    int utcOffsetSeconds() const override { return 0; }
    std::int64_t uptimeMilliseconds() const override { return 0; }

    static SystemDeviceClock& Instance();
};

} // namespace core
