#pragma once
// Which numbered levels are hard. The level service waits for its levels and the profile, then asks here.
#include <cstdint>
#include <vector>

#include "foundation/config/HardLevelSettings.h"
#include "level/LevelBase.h"

namespace level {

struct HardLevelRuleInput {
    std::int32_t levelNumber = 0;    // the profile's currentLevelIndex
    std::int32_t hardLevelIndex = 0; // the player data's HardLevelIndex; 0 before the first hard level
    std::int32_t currentWinStreak = 0;
    bool currentLevelAssisted = false; // false when there is no current level
    std::int32_t firstNonAssistedPosition = 0;
};

// IsAssisted set or a positive AssistedPercent.
bool IsAssistedLevel(const LevelBase& levelBase);
// Position of the first level that is not assisted; one past the last level when all are assisted.
std::int32_t FirstNonAssistedPosition(const std::vector<const LevelBase*>& levels);

// The first hard level comes at `hardLevelUnlock` or at the first non-assisted position if later,
// whatever the win streak; after that, a non-assisted level at least `hardLevelInterval` after the last
// hard one is hard once the win streak reaches `hardLevelMinWinStreak`.
bool IsHardLevelByRule(const HardLevelRuleInput& input, const foundation::HardLevelSettings& settings);

} // namespace level
