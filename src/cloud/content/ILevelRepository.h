#pragma once
// The level-set document behind the level controller.
#include <string>

#include "cloud/content/LevelSet.h"
#include "core/tasks/Task.h"

namespace cloud {

class ILevelRepository {
public:
    virtual ~ILevelRepository() = default;
    // The playable levels of "levels/<key>"; errors (no document, nothing playable) reach the caller.
    virtual core::Task<LevelSet> FetchLevelData(std::string key) = 0;
};

} // namespace cloud
