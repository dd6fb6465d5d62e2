#pragma once
// The framework's local-notification service, target of the "notification_init" loading step; it
// starts in the PostLoad phase. This build has no system notification service: the platform is in
// memory, so notifications are kept, handed over (marked scheduled) when the app loses focus and
// cancelled, but never shown.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/di/Inject.h"
#include "framework/core/BaseService.h"
#include "privacy/notifications/GameNotification.h"
#include "privacy/notifications/INotificationProvider.h"

namespace framework::notifications {

class NotificationService final : public BaseService,
                                  public INotificationProvider,
                                  public INotificationInitializer {
public:
    static constexpr std::string_view TypeName = "NotificationService";
    static constexpr const char* Tag = "NotificationService";
    // A notification due sooner than this after the focus loss is dropped.
    static constexpr std::chrono::seconds MinimumNotificationTime{2};

    using Inject = core::Deps<IDebugAdapter>;
    explicit NotificationService(std::shared_ptr<IDebugAdapter> debugAdapter);

    using PendingList = std::vector<std::shared_ptr<PendingNotification>>;

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> PostLoadInitAsync() override;
    void InitializeOfflineMode() override;
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- INotificationProvider
    core::Task<bool> RequestAuthorization() override { return core::Tasks::FromResult(true); }
    std::shared_ptr<IGameNotification> CreateNotification() override;
    std::shared_ptr<PendingNotification>
    ScheduleNotification(std::shared_ptr<IGameNotification> notification) override;
    std::shared_ptr<PendingNotification>
    RegisterQueueNotification(std::shared_ptr<IGameNotification> notification) override;
    void CancelNotification(std::int32_t notificationId) override;
    void CancelAllNotifications() override;
    // Nothing is ever displayed here.
    void DismissNotification(std::int32_t) override {}
    void DismissAllNotifications() override {}
    std::shared_ptr<IGameNotification> GetLastNotification() override { return nullptr; }
    void OnApplicationFocus(bool hasFocus) override;

    const PendingList& PendingNotifications() const { return pending_; }
    const PendingList& QueueNotifications() const { return queue_; }
    bool InForeground() const { return inForeground_; }

private:
    core::Task<void> InitializeNotificationService();
    void OnForegrounding();
    void AssignId(IGameNotification& notification) const;
    bool IdInUse(std::int32_t id) const;
    // The in-memory platform accepts it.
    static void MarkScheduled(IGameNotification& notification);

    PendingList pending_;
    PendingList queue_;
    bool hasPlatform_ = false;
    bool isInitialized_ = false;
    bool inForeground_ = true;
};

} // namespace framework::notifications
