/*
 * Holds planned notifications in two in-memory lists and hands them to the device when the app
 * loses focus. An entry in queue_ waits with a delay; the focus loss turns that into a delivery
 * time and sends it through ScheduleNotification into pending_, where entries due too soon are
 * dropped and the others go to the platform. Delivery, expiry, cancelling, a newer entry with the
 * same tag or automatic clearing takes an entry out of pending_. Delivery and cancelling match by
 * id. After construction, Tick and focus changes do nothing until InitializeNotificationService
 * has run to its end.
 */
#include "privacy/notifications/NotificationService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/loop/FrameLoop.h"
#include "framework/data/KorvelFrameworkData.h"
#include "privacy/notifications/DesktopNotificationsPlatform.h"

namespace framework::notifications {
namespace {

using LocalTime = IGameNotification::LocalTime;

// FNV-1a: any hash that spreads distinct texts serves.
std::int32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the id from being negative, the same range AssignId stays in when
    // it counts on.
    return static_cast<std::int32_t>(h & 0x7fffffffu);
}

// "yyMMddHHmmssffffff" of a local time.
std::string IdText(LocalTime now) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm parts{};
    gmtime_r(&seconds, &parts); // the time point is already local
    // tm_year counts from 1900 and tm_mon from 0, so 131 % 100 prints as 31 and month 2 as 03. The
    // padding keeps the fields at fixed widths: 250 microseconds print as 000250.
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", parts.tm_year % 100, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec, micros % 1000000);
}

} // namespace

NotificationService::NotificationService(std::shared_ptr<IDebugAdapter> debugAdapter,
                                         std::shared_ptr<KorvelFrameworkSettings> settings,
                                         std::shared_ptr<KorvelFrameworkConfigs> configs)
    : BaseService(std::move(debugAdapter), Tag), settings_(std::move(settings)), configs_(std::move(configs)) {}

NotificationService::~NotificationService() {
    ReleasePlatform();
}

GameNotificationChannel NotificationService::DefaultChannel() {
    GameNotificationChannel channel;
    channel.Id = "defaultId";
    channel.Name = "Default Game Channel";
    channel.Description = "Generic notifications";
    channel.ShowsBadge = true;
    channel.ShowLights = false;
    channel.Vibrates = true;
    channel.HighPriority = false;
    channel.Style = NotificationStyle::Popup;
    channel.Privacy = PrivacyMode::Public;
    return channel;
}

// ---- life cycle

core::Task<void> NotificationService::PostLoadInitAsync() {
    // Local notifications need no network: the service starts offline too.
    return InitializeNotificationService();
}

// The subscription goes first, since its callback captures this service and its event belongs to
// the platform. Without a platform it does nothing, so Dispose followed by the destructor releases
// once.
void NotificationService::ReleasePlatform() {
    if (!platform_) return;
    received_.Reset();
    platform_->Dispose();
    platform_.reset();
}

core::Task<void> NotificationService::InitializeNotificationService() {
    const std::vector<GameNotificationChannel> channels{DefaultChannel()};
    // A new platform object replaces the old one, which stops listening: a delivery reaches the
    // service once.
    ReleasePlatform();
    // Held by its concrete type here because DefaultChannelId is not part of the platform
    // interface that platform_ exposes.
    auto platform = std::make_shared<DesktopNotificationsPlatform>();
    Log("Created Android notification platform");
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (i == 0) platform->DefaultChannelId = channels[i].Id;
        DesktopNotificationsPlatform::RegisterChannel(channels[i]);
        Log("Registered notification channel: " + channels[i].Id);
    }
    platform_ = platform;
    // The pending and queued notifications of an earlier run stay: a returning connection must not
    // lose the reminders the game planned.
    received_ = platform_->NotificationReceived().Add(
        [this](std::shared_ptr<IGameNotification> delivered) { OnNotificationReceived(delivered); });
    // Runs after platform_ is set, so entries kept from an earlier run and marked for automatic
    // clearing are also cancelled on the new platform.
    OnForegrounding();
    Log("Initialized notification foregrounding");
    // Settings are optional, so null skips the request. With a threshold of 3 sessions, the
    // request is made in session 3 and later. The answer is only logged: a denial does not stop
    // the start.
    if (settings_ && settings_->AuthorizationType() == AuthorizationTypeEnum::AutoWithSession &&
        KorvelFrameworkData::SessionCount() >= settings_->SessionCountToAuthorize()) {
        auto asking = RequestAuthorization();
        const bool granted = co_await asking;
        Log(std::string("Auto-requested notification authorization: ") + (granted ? "granted" : "denied"));
    }
    // Set after the wait above, so on a first start Tick and OnApplicationFocus stay idle until
    // the authorization answer is in. On a restart it is already true.
    isInitialized_ = true;
    SetIsReady(true);
    Log("Notification service initialized successfully");
}

void NotificationService::InitializeOfflineMode() {
    LogWarning("Notification service initialized in offline mode - functionality will be limited");
}

// The start is not awaited: the returned task is already complete and does not tell whether the
// new platform is ready.
core::Task<void> NotificationService::OnConnectionRestored() {
    Log("Connection restored, reloading notification service");
    InitializeNotificationService().Forget();
    return core::Tasks::CompletedTask();
}

// Forgets both lists without asking the platform to cancel what it has already accepted. Clearing
// isInitialized_ makes later Tick and focus calls return at once.
void NotificationService::Dispose() {
    ReleasePlatform();
    pending_.clear();
    queue_.clear();
    isInitialized_ = false;
    BaseService::Dispose();
}

void NotificationService::Tick() {
    if (!isInitialized_ || !HasFlag(mode_, OperatingMode::Queue) || pending_.empty()) return;
    const auto now = engine::Time::localNow();
    // Walks from the back so that erasing entry i does not shift the entries still to be visited.
    for (std::size_t i = pending_.size(); i-- > 0;) {
        auto entry = pending_[i];
        const auto time = entry->Notification->DeliveryTime();
        // An entry due exactly now stays for a later frame; one without a delivery time does not
        // expire.
        if (!time || *time >= now) continue;
        // Removed before the event, so a handler no longer finds the entry in
        // PendingNotifications().
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        expired_.Invoke(entry);
    }
}

// ---- notifications

std::shared_ptr<IGameNotification> NotificationService::CreateNotification() {
    return platform_ ? platform_->CreateNotification() : nullptr;
}

// Both lists count, because CancelNotification looks for the id in both.
bool NotificationService::IdInUse(std::int32_t id) const {
    auto same = [id](const std::shared_ptr<PendingNotification>& p) { return p->Notification->Id() == id; };
    return std::any_of(pending_.begin(), pending_.end(), same) || std::any_of(queue_.begin(), queue_.end(), same);
}

// An id chosen by the game is kept. Otherwise the hashed clock text is the first try: if two calls
// see the same instant and hash to 500, the second gets 501. The mask wraps 0x7fffffff round to 0.
void NotificationService::AssignId(IGameNotification& notification) const {
    if (notification.Id()) return;
    auto id = Hash(IdText(engine::Time::localNow()));
    // The clock may not move between two calls (one frame, or a manual clock): ids stay distinct,
    // since cancelling goes by id.
    while (IdInUse(id))
        id = (id + 1) & 0x7fffffff;
    notification.SetId(id);
}

std::shared_ptr<PendingNotification>
NotificationService::ScheduleNotification(std::shared_ptr<IGameNotification> notification) {
    if (!notification || !platform_) return nullptr;
    // Only pending_ is searched for the tag. A queued notification replaces its older namesake
    // when the focus loss brings it here, so of several queued with one tag the last registered
    // remains.
    const std::string tag = notification->Tag();
    if (!tag.empty()) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& p) { return p->Notification->Tag() == tag; });
        if (it != pending_.end()) {
            // The id is read before the erase, which invalidates the iterator.
            const auto replacedId = (*it)->Notification->Id();
            pending_.erase(it);
            if (replacedId) platform_->CancelNotification(*replacedId);
        }
    }
    // Without the Queue flag or a delivery time there is nothing to wait for, so the platform gets
    // it now. Otherwise it is only held, with an id so that the caller can cancel it, until the
    // focus loss.
    if (!HasFlag(mode_, OperatingMode::Queue) || !notification->DeliveryTime()) {
        platform_->ScheduleNotification(notification);
    } else {
        AssignId(*notification);
    }
    auto pending = std::make_shared<PendingNotification>(std::move(notification));
    pending_.push_back(pending);
    return pending;
}

std::shared_ptr<PendingNotification>
NotificationService::RegisterQueueNotification(std::shared_ptr<IGameNotification> notification) {
    // Unlike ScheduleNotification, null throws here, and no platform is needed, since the entry
    // only waits in queue_.
    if (!notification) throw std::invalid_argument("notification");
    AssignId(*notification);
    auto pending = std::make_shared<PendingNotification>(std::move(notification));
    queue_.push_back(pending);
    return pending;
}

// The platform is asked even when neither list holds the id, because the device may still have a
// notification that has already left pending_.
void NotificationService::CancelNotification(std::int32_t notificationId) {
    auto same = [notificationId](const auto& p) { return p->Notification->Id() == notificationId; };
    if (auto it = std::find_if(queue_.begin(), queue_.end(), same); it != queue_.end()) queue_.erase(it);
    if (auto it = std::find_if(pending_.begin(), pending_.end(), same); it != pending_.end()) pending_.erase(it);
    if (platform_) platform_->CancelNotification(notificationId);
}

void NotificationService::CancelAllNotifications() {
    pending_.clear();
    queue_.clear();
    if (platform_) platform_->CancelAllScheduledNotifications();
}

void NotificationService::DismissNotification(std::int32_t notificationId) {
    if (platform_) platform_->DismissNotification(notificationId);
}

void NotificationService::DismissAllNotifications() {
    if (platform_) platform_->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> NotificationService::GetLastNotification() {
    return platform_ ? platform_->GetLastNotification() : nullptr;
}

// ---- focus

void NotificationService::OnApplicationFocus(bool hasFocus) {
    if (!platform_ || !isInitialized_) return;
    if (hasFocus) {
        inForeground_ = true;
        OnForegrounding();
        return;
    }
    inForeground_ = false;
    platform_->OnBackground();
    // One reading of the clock serves the whole pass, so the queued delays and the minimum time
    // are measured from the same moment.
    const auto now = engine::Time::localNow();
    auto queued = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    queue_.clear();
    for (auto& entry : queued) {
        const auto after = entry->Notification->AfterTime();
        if (!after) {
            // Its delivery time would be none, which the device refuses.
            LogWarning("Dropping a queued notification without a delay");
            continue;
        }
        entry->Notification->SetDeliveryTime(now + *after);
        // With the Queue flag this puts the notification into pending_, so the steps below treat
        // it in this same pass. A delay of 1 second is therefore dropped again by the 2-second
        // minimum.
        ScheduleNotification(entry->Notification);
    }
    if (!HasFlag(mode_, OperatingMode::Queue)) return;

    // Too close to now (or past): dropped.
    for (std::size_t i = pending_.size(); i-- > 0;) {
        const auto& n = *pending_[i]->Notification;
        if (n.Scheduled()) continue;
        // At a focus loss at 12:00:00, an entry due at 12:00:01 is dropped and one due at 12:00:02
        // stays.
        if (*n.DeliveryTime() - now < MinimumNotificationTime)
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const bool anyBadge =
        std::any_of(pending_.begin(), pending_.end(), [](const auto& p) { return p->Notification->BadgeNumber().has_value(); });
    // A single badge set by the game turns automatic numbering off for the whole list. Otherwise
    // entries are numbered in order of delivery: those due at 13:00 and 14:00 get 1 and 2. Entries
    // already scheduled take no number.
    if (!anyBadge) {
        std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
            const auto ta = a->Notification->DeliveryTime();
            const auto tb = b->Notification->DeliveryTime();
            // Entries without a time sort last, and two of them compare as equal, which keeps the
            // ordering valid for the sort.
            if (!ta || !tb) return ta.has_value() && !tb.has_value();
            return *ta < *tb;
        });
        int badge = 1;
        for (auto& p : pending_)
            if (p->Notification->DeliveryTime() && !p->Notification->Scheduled()) p->Notification->SetBadgeNumber(badge++);
    }
    for (std::size_t i = pending_.size(); i-- > 0;) {
        auto& n = pending_[i]->Notification;
        if (n->Scheduled()) continue;
        // Caught per entry, so one refusal neither stops the others nor skips the badge reset
        // below. A refused entry stays in pending_ and, while not marked scheduled, is tried at
        // the next focus loss.
        try {
            platform_->ScheduleNotification(n);
        } catch (const std::exception& e) {
            LogError(std::string("A notification could not be scheduled: ") + e.what());
        }
    }
    // The automatic numbers are taken back so that the next focus loss does not mistake them for
    // the game's own and numbers afresh.
    if (!anyBadge) {
        // The device keeps the number it was given.
        for (auto& p : pending_)
            if (p->Notification->DeliveryTime()) p->Notification->SetBadgeNumber(std::nullopt);
    }
}

void NotificationService::OnForegrounding() {
    // Copied before the erase, because the ids are still needed to cancel these entries on the
    // platform.
    std::vector<std::shared_ptr<PendingNotification>> cleared;
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(cleared),
                 [](const auto& p) { return p->Notification->AutoClear(); });
    std::erase_if(pending_, [](const auto& p) { return p->Notification->AutoClear(); });
    if (platform_) platform_->OnForeground();
    if (!HasFlag(mode_, OperatingMode::ClearOnForegrounding) || !platform_) return;
    for (const auto& p : cleared)
        if (auto id = p->Notification->Id()) platform_->CancelNotification(*id);
}

void NotificationService::OnNotificationReceived(const std::shared_ptr<IGameNotification>& delivered) {
    // Deliveries in the background are not reported; their entries stay in pending_ until
    // something else removes them.
    if (!inForeground_) return;
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const auto& p) { return p->Notification->Id() == delivered->Id(); });
    if (it == pending_.end()) return;
    auto entry = *it;
    // Handlers run while the entry is still in pending_, unlike at expiry, where it has already
    // been removed.
    delivered_.Invoke(entry);
    pending_.erase(std::find(pending_.begin(), pending_.end(), entry));
}

} // namespace framework::notifications
