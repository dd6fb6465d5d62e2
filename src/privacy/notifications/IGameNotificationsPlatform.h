#pragma once
// The device's notification service as the notification service uses it.
#include <cstdint>
#include <memory>

#include "core/events/Event.h"
#include "privacy/notifications/IGameNotification.h"

namespace framework::notifications {

class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // A notification that arrived while the app runs.
    virtual core::Event<std::shared_ptr<IGameNotification>>& NotificationReceived() = 0;
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) = 0;
    virtual void CancelNotification(std::int32_t notificationId) = 0;
    virtual void DismissNotification(std::int32_t notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // The notification through which the app was opened, or null.
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    // Stops listening to the device.
    virtual void Dispose() = 0;
};

} // namespace framework::notifications
