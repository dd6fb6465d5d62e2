#pragma once
// Binds the remote configuration service in the project container.
#include "core/di/Installer.h"

namespace framework {

class AppConfigurationInstaller final : public core::Installer {
public:
    // One AppConfigurationService as itself and as every interface it implements.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework
