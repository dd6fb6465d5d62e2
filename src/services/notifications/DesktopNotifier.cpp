#include "services/notifications/DesktopNotifier.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <libnotify/notify.h>
#include <unistd.h>

#include "core/log/Log.h"

namespace services::notifications {
namespace {

bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
    }
    return false;
}

class LibnotifyNotifier final : public IDesktopNotifier {
public:
    ~LibnotifyNotifier() override {
        if (notify_is_initted()) notify_uninit();
    }

    bool Show(const std::string& title, const std::string& body) override {
        NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        if (!notification) return false;
        GError* error = nullptr;
        const bool shown = notify_notification_show(notification, &error) != 0;
        if (!shown) {
            core::Log::WarningF("Notifications: the desktop did not show a notification ({})",
                                error && error->message ? error->message : "no reason given");
        }
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(notification));
        return shown;
    }
};

} // namespace

std::shared_ptr<IDesktopNotifier> CreateDesktopNotifier(const std::string& appName) {
    if (!HasSessionBus()) return nullptr;
    if (!notify_is_initted() && !notify_init(appName.c_str())) {
        core::Log::Warning("Notifications: libnotify did not start; notifications are only recorded");
        return nullptr;
    }
    return std::make_shared<LibnotifyNotifier>();
}

} // namespace services::notifications
