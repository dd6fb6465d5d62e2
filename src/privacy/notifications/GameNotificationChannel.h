/*
 * Describes how a notification channel presents itself and which queueing steps a service runs.
 * The modes are bit sets tested through HasFlag, so combined values are sums of the single flags.
 */
#pragma once
// A notification channel, and how the notification service works with the queue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace framework::notifications {

enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = false;
    bool ShowLights = false;
    bool Vibrates = false;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Default;
    PrivacyMode Privacy = PrivacyMode::Private;
    std::optional<std::vector<std::int32_t>> VibrationPattern;
};

// Flags.
enum class OperatingMode : int {
    NoQueue = 0,
    Queue = 1,
    ClearOnForegrounding = 2,
    RescheduleAfterClearing = 4,
    QueueAndClear = 3,
    QueueClearAndReschedule = 7,
};

// True when at least one bit is shared: mode 7 has Queue (7 & 1 = 1). NoQueue is 0, so testing for
// it yields false in every mode.
inline bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

} // namespace framework::notifications
