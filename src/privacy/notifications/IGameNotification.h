#pragma once
// One local notification. Times are on the local wall clock, as engine::Time::localNow() gives them.
// Subtitle is not supported here: it reads as none and writes are ignored.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace framework::notifications {

class IGameNotification {
public:
    using LocalTime = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    virtual ~IGameNotification() = default;

    virtual std::optional<std::int32_t> Id() const = 0;
    virtual void SetId(std::optional<std::int32_t> value) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string value) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(std::string value) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> value) = 0;
    // Handed back when the app is opened through the notification.
    virtual std::string Data() const = 0;
    virtual void SetData(std::string value) = 0;
    // The channel the notification belongs to.
    virtual std::string Group() const = 0;
    virtual void SetGroup(std::string value) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> value) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void SetShouldAutoCancel(bool value) = 0;
    virtual std::optional<LocalTime> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<LocalTime> value) = 0;
    // For queued notifications: the delay after the app loses focus.
    virtual std::optional<Duration> AfterTime() const = 0;
    virtual void SetAfterTime(std::optional<Duration> value) = 0;
    // Withdrawn when the app comes back to the foreground.
    virtual bool AutoClear() const = 0;
    virtual void SetAutoClear(bool value) = 0;
    // A newer notification with the same tag replaces an older one.
    virtual std::string Tag() const = 0;
    virtual void SetTag(std::string value) = 0;
    // Set once the platform has accepted it; never cleared.
    virtual bool Scheduled() const = 0;
    virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(std::string value) = 0;
    virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(std::string value) = 0;
};

} // namespace framework::notifications
