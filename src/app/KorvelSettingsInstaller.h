#pragma once
// Binds the KorvelSettings asset and each of its service records, each only when that type is not
// bound yet, so a scene or a test can give its own.
#include <functional>
#include <memory>

#include "core/di/DiContainer.h"

namespace foundation {

class KorvelSettings;

class KorvelSettingsInstaller {
public:
    using Loader = std::function<std::shared_ptr<KorvelSettings>()>;
    // `load` gives a fresh copy of the asset (null when there is none).
    static void Install(core::DiContainer& container, const Loader& load);
};

} // namespace foundation
