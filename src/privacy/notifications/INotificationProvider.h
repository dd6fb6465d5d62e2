#pragma once
// The local-notification facade: create, schedule, queue and cancel notifications, and follow the
// app's focus.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tasks/Task.h"
#include "privacy/notifications/GameNotificationChannel.h"
#include "privacy/notifications/IGameNotification.h"
#include "privacy/notifications/IGameNotificationsPlatform.h"
#include "privacy/notifications/PendingNotification.h"

namespace framework::notifications {

class INotificationProvider {
public:
    using PendingList = std::vector<std::shared_ptr<PendingNotification>>;

    virtual ~INotificationProvider() = default;

    virtual bool IsReady() const = 0;
    // Null until initialization.
    virtual std::shared_ptr<IGameNotificationsPlatform> Platform() const = 0;
    virtual const PendingList& PendingNotifications() const = 0;
    virtual const PendingList& QueueNotifications() const = 0;
    virtual OperatingMode Mode() const = 0;
    virtual bool AutoBadging() const { return true; }
    virtual core::Task<bool> RequestAuthorization() = 0;
    // A new empty notification; null while there is no notification platform.
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    // Null when the notification is null or there is no platform.
    virtual std::shared_ptr<PendingNotification>
    ScheduleNotification(std::shared_ptr<IGameNotification> notification) = 0;
    // Fires `AfterTime` after the app loses focus. Only once the service is ready.
    virtual std::shared_ptr<PendingNotification>
    RegisterQueueNotification(std::shared_ptr<IGameNotification> notification) = 0;
    virtual void CancelNotification(std::int32_t notificationId) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void DismissNotification(std::int32_t notificationId) = 0;
    virtual void DismissAllNotifications() = 0;
    // The notification that opened the app, or null.
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
};

} // namespace framework::notifications
