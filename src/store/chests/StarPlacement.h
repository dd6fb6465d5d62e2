#pragma once
// Which levels carry a star and on which column of the target-word row: every levelInterval levels
// from unlockLevel on (an interval of 0 only the unlock level itself), never the retry of the level
// last lost; the column is the first draw of the seeded generator seeded with the level index, so a
// level always puts its star in the same place.
#include <cstdint>
#include <optional>

namespace store {

bool LevelCarriesStar(std::int32_t levelIndex, std::int32_t unlockLevel, std::int32_t levelInterval,
                      std::int32_t lastLostLevel);
// None without columns.
std::optional<std::int32_t> StarColumn(std::int32_t levelIndex, std::int32_t tileCount);

} // namespace store
