#pragma once
// The notification service of this device (services/notifications): channels, scheduling,
// cancelling and dismissing by id, and the notifications it delivers while the app runs.
#include <memory>
#include <string>

#include "core/events/Subscription.h"
#include "privacy/notifications/GameNotificationChannel.h"
#include "privacy/notifications/IGameNotificationsPlatform.h"
#include "privacy/notifications/PlatformGameNotification.h"

namespace framework::notifications {

class DesktopNotificationsPlatform final : public IGameNotificationsPlatform {
public:
    DesktopNotificationsPlatform();
    ~DesktopNotificationsPlatform() override;

    std::string DefaultChannelId;

    static void RegisterChannel(const GameNotificationChannel& channel);

    core::Event<std::shared_ptr<IGameNotification>>& NotificationReceived() override { return received_; }
    std::shared_ptr<IGameNotification> CreateNotification() override;
    // Throws std::invalid_argument for none and std::logic_error for a notification of another kind.
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) override;
    void CancelNotification(std::int32_t notificationId) override;
    void DismissNotification(std::int32_t notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<IGameNotification> GetLastNotification() override;
    void OnForeground() override {}
    void OnBackground() override {}
    void Dispose() override;

private:
    core::Event<std::shared_ptr<IGameNotification>> received_;
    core::Subscription subscription_;
};

} // namespace framework::notifications
