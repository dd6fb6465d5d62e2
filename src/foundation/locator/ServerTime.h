#pragma once
// A server timestamp as text (UTC, whole seconds: "2026-12-27 14:30:05") plus the seconds that passed
// on this device since it was taken. Cloud writes stamp ServerTick as "LastUpdateTime".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace foundation {

class ServerTime {
public:
    using Date = std::chrono::system_clock::time_point;
    // 100-nanosecond ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

    explicit ServerTime(std::string serverTime, float deltaTime = 0.0f)
        : serverTime(std::move(serverTime)), localDeltaTime(deltaTime) {}

    // The text plus the delta. Unreadable text is logged and the device's clock answers instead.
    Date ServerDate() const;
    std::int64_t ServerTick() const;

    // The text form the time controller writes, and its reading.
    static std::string Format(Date date);
    static std::optional<Date> Parse(const std::string& text);
    static std::int64_t ToTicks(Date date);

    std::string serverTime;
    float localDeltaTime = 0.0f;
};

} // namespace foundation
