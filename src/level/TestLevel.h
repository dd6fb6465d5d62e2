#pragma once
#include "level/BaseLevel.h"

namespace level {

// A level made by developer tooling: the next word of the walk, no assistance steps.
class TestLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;
    static constexpr const char* FullTypeName = "KorvelGames.LevelSystem.TestLevel";
    static constexpr const char* TypeName = "TestLevel";

    core::Task<bool> LoadLevel(bool hardLevel, LoadProgress progress) override;
};

} // namespace level
