#pragma once
// Binds the framework analytics service in the project container.
#include "core/di/Installer.h"

namespace framework::analytics {

class AnalyticsInstaller final : public core::Installer {
public:
    // The day tracker, and one analytics service under all its interfaces and itself; the container
    // ticks it every frame.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::analytics
