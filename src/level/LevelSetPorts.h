#pragma once
// The level set the level service plays from. The app binds an adapter over the cloud's level
// controller behind it.
#include <memory>

#include "core/reactive/ReactiveProperty.h"
#include "level/LevelData.h"

namespace level {

class ILevelSet {
public:
    virtual ~ILevelSet() = default;
    // Holds an empty set until one is loaded; subscribers hear the current value at once. Each set
    // that arrives replaces the last with entries of its own.
    virtual core::ReactiveProperty<std::shared_ptr<LevelData>>& Level() = 0;
};

} // namespace level
