#pragma once
// The texts of the game's local reminders: fixed-delay ones and daily slots.
#include <cstdint>
#include <string>
#include <vector>

namespace foundation {

struct NotificationDetail {
    std::string Title;
    std::string Description;
};

// A reminder at a local wall-clock time of day.
struct HourlyNotification : NotificationDetail {
    std::int32_t hour = 0;
    std::int32_t minute = 0;
};

// The alternatives for one daily slot.
struct NotificationList {
    std::vector<HourlyNotification> notifications;

    // One entry drawn with the engine's shared random source; the list must not be empty.
    const HourlyNotification& ChooseRandom() const;
};

} // namespace foundation
