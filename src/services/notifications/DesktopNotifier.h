#pragma once
// Shows a notification on the desktop (libnotify, over the session bus). Without a session bus there
// is no desktop to show it on: Create gives nothing and the notifications are only recorded.
#include <memory>
#include <string>

namespace services::notifications {

class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    // True when the desktop took it.
    virtual bool Show(const std::string& title, const std::string& body) = 0;
};

// Null without a session bus (DBUS_SESSION_BUS_ADDRESS, or the user's bus socket) or when libnotify
// cannot start.
std::shared_ptr<IDesktopNotifier> CreateDesktopNotifier(const std::string& appName);

} // namespace services::notifications
