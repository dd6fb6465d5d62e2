/*
 * Shows desktop notifications through libnotify, which is opened at run time. Creation goes
 * through three steps, finding a session bus, resolving the library's functions and starting it,
 * and gives null at the first that fails. The resolved functions then move into the notifier,
 * which calls through them for each notification and shuts libnotify down when it is destroyed.
 */
#include "services/notifications/DesktopNotifier.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include <libnotify/notify.h>
#include <unistd.h>

#include "core/log/Log.h"
#include "engine/app/SharedLibrary.h"

namespace services::notifications {
namespace {

// An empty variable counts as unset. For the runtime folder only the presence of the socket is
// tested, not whether anything answers on it.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // With the error code, a path that cannot be examined gives false and no exception.
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
    }
    return false;
}

// libnotify's calls, looked up when the first notifier is made: a run without a desktop session never
// loads it and the GLib stack under it.
struct NotifyLibrary {
    bool Load(std::string& error) {
        library = engine::SharedLibrary::Open({"libnotify.so.4", "libnotify.so"}, error);
        const bool complete = library && library.Resolve(init, "notify_init") &&
                              library.Resolve(isInitted, "notify_is_initted") &&
                              library.Resolve(uninit, "notify_uninit") &&
                              library.Resolve(notificationNew, "notify_notification_new") &&
                              library.Resolve(notificationShow, "notify_notification_show") &&
                              library.Resolve(errorFree, "g_error_free") && library.Resolve(objectUnref, "g_object_unref");
        // Replaces the error only when the library did open; otherwise the reason from opening it
        // stands.
        if (library && !complete) error = "libnotify lacks a call the game makes";
        return complete;
    }

    // The function pointers are valid only while the library stays loaded, so they are kept and
    // moved together with it. Their types come from the libnotify headers, which keeps the
    // signatures in step without calling the functions directly.
    engine::SharedLibrary library;
    decltype(&notify_init) init = nullptr;
    decltype(&notify_is_initted) isInitted = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_show) notificationShow = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

class LibnotifyNotifier final : public IDesktopNotifier {
public:
    explicit LibnotifyNotifier(NotifyLibrary notify) : notify_(std::move(notify)) {}
    ~LibnotifyNotifier() override {
        // Runs before the member holding the library is destroyed, so the code being called is
        // still loaded.
        if (notify_.isInitted()) notify_.uninit();
    }

    bool Show(const std::string& title, const std::string& body) override {
        NotifyNotification* notification = notify_.notificationNew(title.c_str(), body.c_str(), nullptr);
        if (!notification) return false;
        // libnotify fills this in on failure and the caller owns it, so it is freed below, after
        // its message is logged. The notification is also the caller's and is released whether or
        // not it was shown.
        GError* error = nullptr;
        const bool shown = notify_.notificationShow(notification, &error) != 0;
        if (!shown) {
            core::Log::WarningF("Notifications: the desktop did not show a notification ({})",
                                error && error->message ? error->message : "no reason given");
        }
        if (error) notify_.errorFree(error);
        notify_.objectUnref(notification);
        return shown;
    }

private:
    NotifyLibrary notify_;
};

} // namespace

std::shared_ptr<IDesktopNotifier> CreateDesktopNotifier(const std::string& appName) {
    if (!HasSessionBus()) return nullptr;
    NotifyLibrary notify;
    std::string error;
    if (!notify.Load(error)) {
        core::Log::WarningF("Notifications: libnotify cannot be opened ({}); notifications are only recorded", error);
        return nullptr;
    }
    // When libnotify is already started in this process it is used as it is, and appName has no
    // effect.
    if (!notify.isInitted() && !notify.init(appName.c_str())) {
        core::Log::Warning("Notifications: libnotify did not start; notifications are only recorded");
        return nullptr;
    }
    return std::make_shared<LibnotifyNotifier>(std::move(notify));
}

} // namespace services::notifications
