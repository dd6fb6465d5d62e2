#pragma once
// The level set: loaded at start-up and published as an observable value (the level's own level-set
// port is an adapter over it).
#include <memory>
#include <string>

#include "cloud/content/LevelSet.h"
#include "core/reactive/ReactiveProperty.h"
#include "core/tasks/Task.h"

namespace cloud {

class ILevelController {
public:
    virtual ~ILevelController() = default;
    // Holds an empty set until one is loaded; subscribers hear the current value at once.
    virtual core::ReactiveProperty<std::shared_ptr<LevelSet>>& Level() = 0;
    // Loads the level set named `key` and returns what Level holds afterwards. Never fails: a failed
    // load keeps retrying in the background.
    virtual core::Task<std::shared_ptr<LevelSet>> FetchLevelData(std::string key, bool force) = 0;
};

} // namespace cloud
