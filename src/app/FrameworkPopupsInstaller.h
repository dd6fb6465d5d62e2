#pragma once
// The framework's dialogs on screen: the popup canvas of the UI, made when first needed and kept across
// scenes, behind the framework's banned-player and loading-error presenters. Install it into the
// project container right after the framework.
#include "core/di/DiContainer.h"

namespace app {

class FrameworkPopupsInstaller {
public:
    static void Install(core::DiContainer& container);
};

} // namespace app
