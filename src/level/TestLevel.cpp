/*
 * Loads with the assisted percent from LevelBase, ignoring both passed arguments.
 */
#include "level/TestLevel.h"

namespace level {

core::Task<bool> TestLevel::LoadLevel(bool, LoadProgress) {
    auto loaded = co_await LoadWithDetails(false, LevelBase()->AssistedPercent);
    co_return loaded;
}

} // namespace level
