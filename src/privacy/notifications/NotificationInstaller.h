#pragma once
// Binds the notification service in the project container.
#include "core/di/Installer.h"

namespace framework::notifications {

class NotificationInstaller final : public core::Installer {
public:
    // One notification service under all its interfaces and itself.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::notifications
