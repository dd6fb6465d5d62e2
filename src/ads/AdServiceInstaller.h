#pragma once
// Binds the ad service in the project container.
#include "core/di/Installer.h"

namespace framework::ads {

class AdServiceInstaller final : public core::Installer {
public:
    // One SondelAdsSdkHandler for IAdProvider, the framework disposer, the add-on steps and AdService.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::ads
