#pragma once
// The framework's store-review prompt, an add-on loading step initialised in the Load phase. After a
// won level the game asks it with the level number: the first time the player reaches one of the
// configured level thresholds, the store's review flow starts, the threshold is remembered in the
// preferences (each threshold asks at most once per installation) and the answer is true. Only one
// threshold is used per call. No offline support; the start-up runs again when the connection returns.
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/di/Inject.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/core/BaseService.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "privacy/rating/IRatingProvider.h"

namespace framework::rating {

class RatingService final : public BaseService, public IRatingProvider, public IRatingInitializer {
public:
    static constexpr std::string_view TypeName = "RatingService";
    static constexpr const char* Tag = "KorvelGames.Framework.RatingService";
    static constexpr const char* ShownThresholdsKey = "RatingService.ShownThresholds";
    static constexpr const char* LegacyHasShownKey = "RatingService.HasShown";

    using Inject = core::Deps<IDebugAdapter, core::Optional<KorvelFrameworkSettings>, core::Optional<KorvelFrameworkConfigs>>;
    RatingService(std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<KorvelFrameworkSettings> settings,
                  std::shared_ptr<KorvelFrameworkConfigs> configs);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IRatingProvider
    bool OnReadyToShowRating(std::int32_t completedLevel) override;
    void ForceShow() override;

private:
    core::Task<void> InitializeRatingService();
    const std::set<std::int32_t>& GetOrLoadShownThresholds();
    void MarkThresholdShown(std::int32_t threshold);
    void RequestNativeReview();
    core::Task<void> RequestAndroidReview();

    std::shared_ptr<KorvelFrameworkSettings> _settings;
    std::shared_ptr<KorvelFrameworkConfigs> _configs;
    std::vector<std::int32_t> ratingLevelThresholds;
    bool isEnabled = false;
    std::optional<std::set<std::int32_t>> _shownThresholds;
};

} // namespace framework::rating
