#pragma once
// The device's local-notification service, played on this machine: channels, scheduled notifications
// with their ids, fire times and badge numbers, cancelling and dismissing. A notification appears when
// the device clock reaches its fire time (Tick, once per frame): on the desktop through libnotify when
// there is a session bus, and always in the record file "<folder>/notifications.json", which keeps every
// notification with its state so that a test (or a curious player) can read what was planned and
// shown. Like the phone's own service, scheduled notifications survive the app: the file is read again
// at the next start, and what fell due while the game was closed appears then.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "services/notifications/DesktopNotifier.h"

namespace services::notifications {

struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 0 none, 2 low, 3 default, 4 high
    bool bypassDoNotDisturb = false;
    bool showBadge = true;
    bool lights = false;
    bool vibration = true;
    std::optional<std::vector<std::int64_t>> vibrationPattern;
    int lockScreenVisibility = 1; // -1 secret, 0 private, 1 public
};

struct LocalNotification {
    std::int32_t id = 0;
    std::string channelId;
    std::string title;
    std::string body;
    std::string data;
    std::string smallIcon;
    std::string largeIcon;
    int badgeNumber = -1; // -1: none
    bool autoCancel = false;
    std::int64_t fireTimeMs = 0; // device time, milliseconds since the Unix epoch
};

enum class NotificationState { Scheduled, Delivered, Cancelled, Dismissed };
const char* ToString(NotificationState state);

struct NotificationRecord {
    LocalNotification notification;
    NotificationState state = NotificationState::Scheduled;
    std::int64_t scheduledAtMs = 0;
    std::int64_t deliveredAtMs = 0;
    bool shownOnDesktop = false;
};

class LocalNotificationCenter {
public:
    static constexpr const char* kFileName = "notifications.json";
    // Finished records kept in the file (the oldest go first).
    static constexpr std::size_t kKeptFinished = 100;

    // Reads the record file of `folder` (an unreadable one is moved aside and logged). `notifier` shows
    // notifications on the desktop; null records them only.
    static void Start(const std::filesystem::path& folder, std::shared_ptr<IDesktopNotifier> notifier);
    static void Stop();
    static bool IsRunning();

    static void RegisterChannel(const NotificationChannelInfo& channel);
    // Replaces a scheduled notification with the same id. An id of 0 takes a new one. Returns the id.
    static std::int32_t Schedule(LocalNotification notification, std::int64_t nowMs);
    static void Cancel(std::int32_t id);
    static void CancelAll();
    // Removes a notification that is showing.
    static void Dismiss(std::int32_t id);
    static void DismissAll();
    // The notification through which the app was opened: this desktop never opens the app that way.
    static std::optional<LocalNotification> LastOpened();

    // Delivers every scheduled notification whose fire time has come.
    static void Tick(std::int64_t nowMs);
    // A notification delivered while the app runs.
    static core::Event<const LocalNotification&>& Received();

    static std::vector<NotificationRecord> Records();
    static std::vector<NotificationChannelInfo> Channels();
};

} // namespace services::notifications
