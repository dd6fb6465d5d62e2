#pragma once
// The game's own analytics service (beside the framework's): it counts completed levels for the
// post-install progression events its settings name.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/json/JsonMembers.h"

namespace analytics {

struct GameAnalyticsSettings {
    // Completed-level counts that are post-install progression events; none by default.
    std::vector<std::int32_t> progressionLevels;
};

inline constexpr auto kGameAnalyticsSettingsMembers =
    core::JsonMembers(core::Member("progressionLevels", &GameAnalyticsSettings::progressionLevels));

inline void ReadJson(const core::JsonReader& reader, GameAnalyticsSettings& value) {
    core::ReadMembers(reader, value, kGameAnalyticsSettingsMembers);
}

class AnalyticsService {
public:
    using Settings = GameAnalyticsSettings;
    using Inject = core::Deps<core::Optional<Settings>>;
    explicit AnalyticsService(std::shared_ptr<Settings> settings)
        : settings_(settings ? std::move(settings) : std::make_shared<Settings>()) {}

    // Nothing when no progression event is configured.
    void OnLevelCompleted() {
        if (!settings_->progressionLevels.empty()) ++completedLevels_;
    }
    std::int32_t CompletedLevels() const { return completedLevels_; }

private:
    std::shared_ptr<Settings> settings_;
    std::int32_t completedLevels_ = 0;
};

} // namespace analytics
