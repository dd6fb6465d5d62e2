/*
 * Works out how much help a numbered level gives, then passes that percentage and the hard flag to
 * the shared load.
 */
#include "level/DefaultLevel.h"

#include <algorithm>

#include "core/log/Log.h"

namespace level {

core::Task<bool> DefaultLevel::LoadLevel(bool hardLevel, LoadProgress) {
    auto& entry = *LevelBase();
    const auto config = Config();
    // A percentage already set on an assisted entry is kept.
    if (entry.IsAssisted && entry.AssistedPercent <= 0.0f) {
        entry.AssistedPercent = 80.0f;
        core::Log::InfoF("Assisted Percent is {}", entry.AssistedPercent);
    }
    const auto failStreak = userController_ ? userController_->StoredFailStreak() : 0;
    // Fails beyond the limit count: limit 3, streak 5 and 10 per fail add 20.
    if (failStreak > config.maxFailStreakForAssisted) {
        entry.AssistedPercent +=
            config.assistedAmountPerFail * static_cast<float>(failStreak - config.maxFailStreakForAssisted);
        core::Log::InfoF("Fail streak detected : Percentage increased from _> {} To _> {}",
                         entry.AssistedPercent - config.assistedAmountPerFail, entry.AssistedPercent);
    }
    // Keeps 80 plus 30 at 100.
    entry.AssistedPercent = std::clamp(entry.AssistedPercent, 0.0f, 100.0f);
    core::Log::Info(std::string("hardLevel: ") + (hardLevel ? "True" : "False"));

    auto loaded = co_await LoadWithDetails(hardLevel, entry.AssistedPercent);
    co_return loaded;
}

} // namespace level
