#include "foundation/notifications/NotificationContent.h"

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "foundation/notifications/NotificationScheduler.h"

namespace foundation {
namespace {

bool ReadText(const core::Json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadDetail(const core::Json& entry, NotificationDetail& detail) {
    return entry.is_object() && ReadText(entry, "Title", detail.Title) &&
           ReadText(entry, "Description", detail.Description);
}

bool ReadHourly(const core::Json& entry, HourlyNotification& hourly) {
    if (!ReadDetail(entry, hourly)) return false;
    const auto hour = entry.find("hour");
    const auto minute = entry.find("minute");
    if (hour == entry.end() || minute == entry.end() || !hour->is_number_integer() ||
        !minute->is_number_integer())
        return false;
    hourly.hour = hour->get<std::int32_t>();
    hourly.minute = minute->get<std::int32_t>();
    return hourly.hour >= 0 && hourly.hour < 24 && hourly.minute >= 0 && hourly.minute < 60;
}

bool Fail(const std::string& why) {
    core::Log::Error("Notifications content: " + why + "; no reminders are planned");
    return false;
}

} // namespace

bool LoadNotificationContent(const core::Json& content, NotificationScheduler& scheduler) {
    if (!content.is_object()) return Fail("not a JSON object");
    const auto notifications = content.find("notifications");
    const auto delays = content.find("deliveryTimeInMinutes");
    const auto daily = content.find("dailyNotifications");
    if (notifications == content.end() || !notifications->is_array() || delays == content.end() ||
        !delays->is_array() || notifications->size() != delays->size())
        return Fail("\"notifications\" and \"deliveryTimeInMinutes\" must be lists of the same length");

    std::vector<NotificationDetail> details;
    std::vector<std::int32_t> minutes;
    for (std::size_t i = 0; i < notifications->size(); ++i) {
        NotificationDetail detail;
        const auto& delay = (*delays)[i];
        if (!ReadDetail((*notifications)[i], detail) || !delay.is_number_integer() ||
            delay.get<std::int64_t>() < 0)
            return Fail("reminder " + std::to_string(i) + " needs a Title, a Description and a delay");
        details.push_back(std::move(detail));
        minutes.push_back(delay.get<std::int32_t>());
    }
    std::vector<NotificationList> slots;
    if (daily != content.end()) {
        if (!daily->is_array()) return Fail("\"dailyNotifications\" must be a list");
        for (const auto& slot : *daily) {
            NotificationList list;
            if (!slot.is_array() || slot.empty()) return Fail("a daily slot must be a non-empty list");
            for (const auto& entry : slot) {
                HourlyNotification hourly;
                if (!ReadHourly(entry, hourly))
                    return Fail("a daily reminder needs texts, an hour and a minute");
                list.notifications.push_back(std::move(hourly));
            }
            slots.push_back(std::move(list));
        }
    }
    scheduler.notifications = std::move(details);
    scheduler.deliveryTimeInMinutes = std::move(minutes);
    scheduler.dailyNotifications = std::move(slots);
    return true;
}

bool LoadNotificationContent(const std::filesystem::path& contentDir, NotificationScheduler& scheduler) {
    const auto path = contentDir / "settings" / "Notifications.json";
    const auto text = engine::Files::ReadText(path);
    if (!text) return Fail("cannot read " + path.string());
    const auto parsed = core::ParseJson(*text);
    if (!parsed) return Fail(path.string() + " is not JSON");
    return LoadNotificationContent(*parsed.value, scheduler);
}

} // namespace foundation
