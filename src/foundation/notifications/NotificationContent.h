#pragma once
// The reminder texts and times of the main scene's notification scheduler, read from
// content/settings/Notifications.json. A missing or broken file is logged and leaves no reminders.
#include <filesystem>

#include "core/json/Json.h"

namespace foundation {

class NotificationScheduler;

// Fills the scheduler's scene data; false (and nothing changed) when the content cannot be used.
bool LoadNotificationContent(const core::Json& content, NotificationScheduler& scheduler);
bool LoadNotificationContent(const std::filesystem::path& contentDir, NotificationScheduler& scheduler);

} // namespace foundation
