#pragma once
// Binds the privacy facade and every privacy service, adapter and dialog factory behind it in the
// project container.
#include "core/di/Installer.h"

namespace framework::privacy {

class PrivacyInstaller final : public core::Installer {
public:
    // One privacy service under its interfaces and itself.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::privacy
