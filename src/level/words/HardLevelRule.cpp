/*
 * Decides from its arguments alone whether a level is hard, and changes none of them.
 */
#include "level/words/HardLevelRule.h"

namespace level {

bool IsAssistedLevel(const LevelBase& levelBase) {
    return levelBase.IsAssisted || levelBase.AssistedPercent > 0.0f;
}

std::int32_t FirstNonAssistedPosition(const std::vector<const LevelBase*>& levels) {
    // A null entry is skipped but still counts as a position: null, assisted, plain gives 2.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != nullptr && !IsAssistedLevel(*levels[i])) return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(levels.size());
}

bool IsHardLevelByRule(const HardLevelRuleInput& input, const foundation::HardLevelSettings& settings) {
    const std::int32_t L = input.levelNumber;
    const std::int32_t H = input.hardLevelIndex;
    if (L < settings.hardLevelUnlock) return false;
    const bool first = H == 0 && L >= input.firstNonAssistedPosition;
    // 64-bit sum: a huge configured interval must not wrap round.
    const bool later =
        !input.currentLevelAssisted &&
        static_cast<std::int64_t>(L) >= static_cast<std::int64_t>(H) + settings.hardLevelInterval &&
        input.currentWinStreak >= settings.hardLevelMinWinStreak;
    // Once unlocked, with a last hard level of 20 and an interval of 5, level 24 fails and level
    // 25 passes if unassisted and the streak suffices.
    return first || later;
}

} // namespace level
