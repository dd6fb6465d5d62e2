#pragma once
// The start-up load the scene service waits for before it opens the first game scene (the cloud's game
// loader).
#include "core/tasks/Task.h"

namespace foundation {

class IGameLoader {
public:
    virtual ~IGameLoader() = default;
    // Never fails: errors are logged inside and the task still completes.
    virtual core::Task<void> LoadGame() = 0;
};

} // namespace foundation
