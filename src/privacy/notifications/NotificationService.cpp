#include "privacy/notifications/NotificationService.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/loop/FrameLoop.h"

namespace framework::notifications {

NotificationService::NotificationService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag) {}

// ---- life cycle

core::Task<void> NotificationService::PostLoadInitAsync() {
    if (IsOfflineMode()) {
        LogWarning("Skipping notification post-initialization in offline mode");
        return core::Tasks::CompletedTask();
    }
    return InitializeNotificationService();
}

core::Task<void> NotificationService::InitializeNotificationService() {
    hasPlatform_ = true;
    // A new run starts with empty lists; whatever the platform already holds stays there.
    pending_.clear();
    queue_.clear();
    OnForegrounding();
    isInitialized_ = true;
    SetIsReady(true);
    Log("Notification service initialized successfully");
    co_return;
}

void NotificationService::InitializeOfflineMode() {
    LogWarning("Notification service initialized in offline mode - functionality will be limited");
}

core::Task<void> NotificationService::OnConnectionRestored() {
    Log("Connection restored, reloading notification service");
    InitializeNotificationService().Forget();
    return core::Tasks::CompletedTask();
}

void NotificationService::Dispose() {
    pending_.clear();
    queue_.clear();
    isInitialized_ = false;
    BaseService::Dispose();
}

// ---- notifications

std::shared_ptr<IGameNotification> NotificationService::CreateNotification() {
    if (!hasPlatform_) return nullptr;
    return std::make_shared<GameNotification>();
}

bool NotificationService::IdInUse(std::int32_t id) const {
    auto same = [id](const std::shared_ptr<PendingNotification>& p) { return p->Notification->Id() == id; };
    return std::any_of(pending_.begin(), pending_.end(), same) ||
           std::any_of(queue_.begin(), queue_.end(), same);
}

void NotificationService::AssignId(IGameNotification& notification) const {
    if (notification.Id()) return;
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(engine::Time::localNow().time_since_epoch())
            .count();
    auto id = static_cast<std::int32_t>(std::hash<std::string>{}(std::to_string(micros)) & 0x7fffffff);
    // The clock may not move between two calls (one frame, or a manual clock): keep ids distinct, since
    // cancelling goes by id.
    while (IdInUse(id))
        id = (id + 1) & 0x7fffffff;
    notification.SetId(id);
}

std::shared_ptr<PendingNotification>
NotificationService::ScheduleNotification(std::shared_ptr<IGameNotification> notification) {
    if (!notification || !hasPlatform_) return nullptr;
    const std::string tag = notification->Tag();
    if (!tag.empty()) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& p) { return p->Notification->Tag() == tag; });
        if (it != pending_.end()) pending_.erase(it);
    }
    AssignId(*notification);
    // A notification with a delivery time waits for the next focus loss; one without goes out now.
    if (!notification->DeliveryTime()) MarkScheduled(*notification);
    auto pending = std::make_shared<PendingNotification>(std::move(notification));
    pending_.push_back(pending);
    return pending;
}

std::shared_ptr<PendingNotification>
NotificationService::RegisterQueueNotification(std::shared_ptr<IGameNotification> notification) {
    if (!notification) throw std::invalid_argument("notification");
    AssignId(*notification);
    auto pending = std::make_shared<PendingNotification>(std::move(notification));
    queue_.push_back(pending);
    return pending;
}

void NotificationService::CancelNotification(std::int32_t notificationId) {
    auto same = [notificationId](const auto& p) { return p->Notification->Id() == notificationId; };
    if (auto it = std::find_if(queue_.begin(), queue_.end(), same); it != queue_.end()) queue_.erase(it);
    if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end())
        pending_.erase(it);
}

void NotificationService::CancelAllNotifications() {
    pending_.clear();
    queue_.clear();
}

// ---- focus

void NotificationService::OnApplicationFocus(bool hasFocus) {
    if (!hasPlatform_ || !isInitialized_) return;
    if (hasFocus) {
        inForeground_ = true;
        OnForegrounding();
        return;
    }
    inForeground_ = false;
    const auto now = engine::Time::localNow();
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto& entry : queued) {
        const auto after = entry->Notification->AfterTime();
        if (!after) {
            LogWarning("Dropping a queued notification without a delay");
            continue;
        }
        entry->Notification->SetDeliveryTime(now + *after);
        ScheduleNotification(entry->Notification);
    }
    // Too close to now (or past): dropped. The rest go to the platform.
    std::erase_if(pending_, [&](const std::shared_ptr<PendingNotification>& p) {
        const auto& n = *p->Notification;
        return !n.Scheduled() && (!n.DeliveryTime() || *n.DeliveryTime() - now < MinimumNotificationTime);
    });
    for (auto& entry : pending_)
        MarkScheduled(*entry->Notification);
}

void NotificationService::MarkScheduled(IGameNotification& notification) {
    if (auto* own = dynamic_cast<GameNotification*>(&notification)) own->OnScheduled();
}

void NotificationService::OnForegrounding() {
    std::erase_if(pending_,
                  [](const std::shared_ptr<PendingNotification>& p) { return p->Notification->AutoClear(); });
}

} // namespace framework::notifications
