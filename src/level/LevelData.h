#pragma once
// The level set the level service plays from (ILevelSet). Entries are shared: the default level adjusts
// its entry's assistance in place, and that change lasts until a new level set arrives.
#include <memory>
#include <vector>

#include "level/LevelBase.h"

namespace level {

struct LevelData {
    // Sorted by Order.
    std::vector<std::shared_ptr<LevelBase>> Levels;
};

} // namespace level
