#pragma once
// Binds the session service in the project container.
#include "core/di/Installer.h"

namespace framework {

class SessionInstaller final : public core::Installer {
public:
    // The adapter factory as a single, then one session service under itself and all its interfaces.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework
