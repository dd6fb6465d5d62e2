#pragma once
#include "level/BaseLevel.h"

namespace level {

// A numbered level of the level set: assistance rules and the hard flag decide its target.
class DefaultLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;
    static constexpr const char* FullTypeName = "KorvelGames.LevelSystem.DefaultLevel";
    static constexpr const char* TypeName = "DefaultLevel";

    core::Task<bool> LoadLevel(bool hardLevel, LoadProgress progress) override;

    // Piggy-bank gems earned in this play.
    double PiggyGem = 0.0;
};

} // namespace level
