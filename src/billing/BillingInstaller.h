#pragma once
// Binds the billing service in the project container.
#include "core/di/Installer.h"

namespace framework::billing {

class BillingInstaller final : public core::Installer {
public:
    // One billing service under all its interfaces and itself, and its one exception handler.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::billing
