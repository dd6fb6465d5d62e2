/*
 * Decides after a completed level whether to start the store's review flow, and remembers in the
 * preferences which level thresholds have been used. Loading and a restored connection both run
 * InitializeRatingService, which takes the enabled flag and the thresholds from the configuration.
 * OnReadyToShowRating answers at once, while the review itself runs as a detached task whose
 * failures reach only the log.
 */
#include "privacy/rating/RatingService.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/review/InAppReview.h"

namespace framework::rating {

using services::review::InAppReview;
using services::review::ReviewErrorCode;

RatingService::RatingService(std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<KorvelFrameworkSettings> settings,
                             std::shared_ptr<KorvelFrameworkConfigs> configs)
    : BaseService(std::move(debugAdapter), Tag), _settings(std::move(settings)), _configs(std::move(configs)) {}

core::Task<void> RatingService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    if (IsOfflineMode()) {
        // Leaving here skips the configuration, so on a first start isEnabled stays false and
        // OnReadyToShowRating answers false until OnConnectionRestored runs the initialisation.
        LogWarning("Skipping initialization in offline mode");
        co_return;
    }
    co_await InitializeRatingService();
}

core::Task<void> RatingService::InitializeRatingService() {
    Log("Initializing rating service");
    const auto config = _configs ? _configs->Data() : std::make_shared<KorvelFrameworkConfigData>();
    isEnabled = config->IsAppRaterEnabled();
    ratingLevelThresholds = config->RatingLevelThresholds();
    // The cached set may have been filled from the previous thresholds through the legacy flag, so
    // it is dropped and rebuilt on next use against the new list.
    _shownThresholds.reset();
    if (isEnabled) {
        Log(fmt::format("Rating service initialized — will show at levels [{}]", fmt::join(ratingLevelThresholds, ", ")));
    } else {
        Log("Rating service is disabled in configuration");
    }
    // Ready means that the configuration was read; it is set for a disabled prompt too.
    SetIsReady(true);
    co_return;
}

core::Task<void> RatingService::OnConnectionRestored() {
    Log("Connection restored, reloading rating service");
    InitializeRatingService().Forget();
    return core::Tasks::CompletedTask();
}

void RatingService::Dispose() {
    BaseService::Dispose();
    Log("Rating service disposed");
}

const std::set<std::int32_t>& RatingService::GetOrLoadShownThresholds() {
    if (_shownThresholds) return *_shownThresholds;
    _shownThresholds.emplace();
    // The legacy flag takes precedence over the stored list. With thresholds 5 and 10 configured,
    // both count as shown and the list is not read.
    if (engine::PlayerPrefs::GetInt(LegacyHasShownKey, 0) == 1) {
        // The prompt of older versions counts for every threshold.
        _shownThresholds->insert(ratingLevelThresholds.begin(), ratingLevelThresholds.end());
        return *_shownThresholds;
    }
    const std::string stored = engine::PlayerPrefs::GetString(ShownThresholdsKey, "");
    std::size_t start = 0;
    // For "5,10" (size 4) the pieces are "5" and "10"; start then becomes 5 and the loop ends.
    // Clamping end to the size handles the last piece, which has no comma after it.
    while (start <= stored.size()) {
        const auto end = std::min(stored.find(',', start), stored.size());
        const std::string_view piece(stored.data() + start, end - start);
        std::int32_t value = 0;
        const auto [at, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece counts only if it is a number from end to end: "12x", an empty piece or an
        // overflowing value is skipped and the rest of the list survives.
        if (error == std::errc() && at == piece.data() + piece.size() && !piece.empty()) _shownThresholds->insert(value);
        start = end + 1;
    }
    return *_shownThresholds;
}

void RatingService::MarkThresholdShown(std::int32_t threshold) {
    // Earlier thresholds must be in memory first, because the stored string is rewritten whole:
    // {5, 10} plus 20 is saved as "5,10,20".
    GetOrLoadShownThresholds();
    _shownThresholds->insert(threshold);
    engine::PlayerPrefs::SetString(ShownThresholdsKey, fmt::format("{}", fmt::join(*_shownThresholds, ",")));
    engine::PlayerPrefs::Save();
}

bool RatingService::OnReadyToShowRating(std::int32_t completedLevel) {
    if (!isEnabled) return false;
    const auto& shown = GetOrLoadShownThresholds();
    // Sorting a copy makes the lowest due threshold go first. With 10, 5, 20 configured, 5 already
    // shown and level 12 completed, 10 is used; a second call at level 12 finds nothing, since 20
    // is still ahead.
    auto ordered = ratingLevelThresholds;
    std::stable_sort(ordered.begin(), ordered.end());
    for (const std::int32_t threshold : ordered) {
        if (threshold > completedLevel || shown.contains(threshold)) continue;
        Log(fmt::format("Level {0} >= threshold {1}, showing native review dialog", completedLevel, threshold));
        RequestNativeReview();
        MarkThresholdShown(threshold);
        return true;
    }
    return false;
}

// Ignores isEnabled as well, and marks no threshold as shown.
void RatingService::ForceShow() {
    Log("ForceShow: requesting native review dialog");
    RequestNativeReview();
}

void RatingService::RequestNativeReview() {
    RequestAndroidReview().Forget();
}

core::Task<void> RatingService::RequestAndroidReview() {
    Log("Launching Android In-App Review flow");
    // The flow has two steps: the request yields the info object that the launch needs. Each
    // outcome is settled into a value and logged here, because the task is detached and has no
    // caller to report to.
    auto requesting = InAppReview::RequestReviewFlow();
    auto requested = co_await core::Tasks::Settle(requesting);
    if (!requested) {
        LogError("Android review flow exception: " + requested.ErrorText());
        co_return;
    }
    // A missing info object counts as a failure even without an error code, since it is
    // dereferenced for the launch.
    if (requested.Value().error != ReviewErrorCode::NoError || !requested.Value().info) {
        LogError(fmt::format("Android RequestReviewFlow failed: {0}", services::review::ToString(requested.Value().error)));
        co_return;
    }
    auto launching = InAppReview::LaunchReviewFlow(*requested.Value().info);
    auto launched = co_await core::Tasks::Settle(launching);
    if (!launched) {
        LogError("Android review flow exception: " + launched.ErrorText());
        co_return;
    }
    if (launched.Value() != ReviewErrorCode::NoError) {
        LogError(fmt::format("Android LaunchReviewFlow failed: {0}", services::review::ToString(launched.Value())));
        co_return;
    }
    // Completed does not mean reviewed: the store does not tell whether the player left a review
    // or even saw the dialog.
    Log("Android In-App Review flow completed");
}

} // namespace framework::rating
