/*
 * Carries the level and its handler, as non-owning pointers, to listeners of a level's start and
 * completion.
 */
#pragma once
#include "level/ILevel.h"
#include "level/ILevelHandler.h"

namespace level {

struct LevelStartedSignal {
    ILevel* Level = nullptr;
    IAnyLevelHandler* LevelHandler = nullptr;
};

struct LevelCompletedSignal {
    ILevel* Level = nullptr;
    IAnyLevelHandler* LevelHandler = nullptr;
};

} // namespace level
