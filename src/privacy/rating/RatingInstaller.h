#pragma once
// Binds the rating service in the project container.
#include "core/di/Installer.h"

namespace framework::rating {

class RatingInstaller final : public core::Installer {
public:
    // One rating service under all its interfaces and itself.
    static void Install(core::DiContainer& container);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::rating
