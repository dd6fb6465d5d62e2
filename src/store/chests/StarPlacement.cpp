/*
 * Pure placement rules: the same inputs give the same answer, so nothing needs saving.
 */
#include "store/chests/StarPlacement.h"

#include "foundation/utils/SeededRandom.h"

namespace store {

bool LevelCarriesStar(std::int32_t levelIndex, std::int32_t unlockLevel, std::int32_t levelInterval,
                      std::int32_t lastLostLevel) {
    if (levelIndex < unlockLevel || levelIndex == lastLostLevel) return false;
    // Widened to 64 bits so the subtraction cannot overflow.
    const std::int64_t distance = static_cast<std::int64_t>(levelIndex) - unlockLevel;
    // With unlock 10 and interval 5, level 20 passes and 22 does not; interval 0 avoids the
    // division.
    const std::int64_t remainder = levelInterval == 0 ? distance : distance % levelInterval;
    return remainder == 0;
}

std::optional<std::int32_t> StarColumn(std::int32_t levelIndex, std::int32_t tileCount) {
    if (tileCount <= 0) return std::nullopt;
    foundation::SeededRandom random(levelIndex);
    return random.NextInt(0, tileCount);
}

} // namespace store
