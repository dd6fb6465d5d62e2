#pragma once
// The framework's local-notification service, target of the "notification_init" loading step; it
// starts in the PostLoad phase, online or not. Notifications are kept in memory: scheduled ones wait
// (with their delivery time) until the app loses focus, queued ones are given a delivery time then
// (their delay after the focus loss); at each focus loss the pending ones that are not due within
// 2 seconds are numbered with badges and handed to the device's notification service. When the app
// returns, the ones marked for automatic clearing are withdrawn. Every frame, pending notifications
// whose time has passed expire.
//
// A returning connection starts the service again on a new platform object: the old one is disposed
// (so a delivery is not reported twice) and the pending and queued notifications are kept.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/core/BaseService.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "privacy/notifications/INotificationProvider.h"

namespace framework::notifications {

class NotificationService final : public BaseService,
                                  public INotificationProvider,
                                  public INotificationInitializer,
                                  public core::ITickable {
public:
    static constexpr std::string_view TypeName = "NotificationService";
    static constexpr const char* Tag = "NotificationService";
    // A notification due sooner than this after the focus loss is dropped.
    static constexpr std::chrono::seconds MinimumNotificationTime{2};

    using Inject = core::Deps<IDebugAdapter, core::Optional<KorvelFrameworkSettings>, core::Optional<KorvelFrameworkConfigs>>;
    NotificationService(std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<KorvelFrameworkSettings> settings,
                        std::shared_ptr<KorvelFrameworkConfigs> configs);
    ~NotificationService() override;

    // The one channel the game uses.
    static GameNotificationChannel DefaultChannel();

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> PostLoadInitAsync() override;
    void InitializeOfflineMode() override;
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;
    void Tick() override;

    // ---- INotificationProvider
    std::shared_ptr<IGameNotificationsPlatform> Platform() const override { return platform_; }
    const PendingList& PendingNotifications() const override { return pending_; }
    const PendingList& QueueNotifications() const override { return queue_; }
    OperatingMode Mode() const override { return mode_; }
    core::Task<bool> RequestAuthorization() override { return core::Tasks::FromResult(true); }
    std::shared_ptr<IGameNotification> CreateNotification() override;
    std::shared_ptr<PendingNotification>
    ScheduleNotification(std::shared_ptr<IGameNotification> notification) override;
    std::shared_ptr<PendingNotification>
    RegisterQueueNotification(std::shared_ptr<IGameNotification> notification) override;
    void CancelNotification(std::int32_t notificationId) override;
    void CancelAllNotifications() override;
    void DismissNotification(std::int32_t notificationId) override;
    void DismissAllNotifications() override;
    std::shared_ptr<IGameNotification> GetLastNotification() override;
    void OnApplicationFocus(bool hasFocus) override;

    bool InForeground() const { return inForeground_; }
    core::Event<std::shared_ptr<PendingNotification>>& LocalNotificationDelivered() { return delivered_; }
    core::Event<std::shared_ptr<PendingNotification>>& LocalNotificationExpired() { return expired_; }

private:
    core::Task<void> InitializeNotificationService();
    void OnForegrounding();
    void OnNotificationReceived(const std::shared_ptr<IGameNotification>& delivered);
    void AssignId(IGameNotification& notification) const;
    bool IdInUse(std::int32_t id) const;
    void ReleasePlatform();

    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_; // kept, never read
    OperatingMode mode_ = OperatingMode::QueueClearAndReschedule;
    std::shared_ptr<IGameNotificationsPlatform> platform_;
    core::Subscription received_;
    PendingList pending_;
    PendingList queue_;
    bool isInitialized_ = false;
    bool inForeground_ = true;
    core::Event<std::shared_ptr<PendingNotification>> delivered_;
    core::Event<std::shared_ptr<PendingNotification>> expired_;
};

} // namespace framework::notifications
