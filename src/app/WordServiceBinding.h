#pragma once
// Binds the word service with its adapters over the player data, the configuration, the
// localization, the daily words and the profile, and drives its start and stop with the container.
#include "core/di/DiContainer.h"

namespace foundation {

class WordServiceBinding {
public:
    static void Install(core::DiContainer& container);
};

} // namespace foundation
