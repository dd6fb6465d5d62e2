/*
 * Sends one-off post-install events when enough levels are completed or enough ads are shown
 * within a set number of days from the first open. Completed levels and tracked impressions raise
 * counters in the preferences, and each raise is followed by an attempt to send, which stores a
 * sent mark. Counters and marks therefore carry over to the next start. Initialize subscribes to
 * impressions and Dispose ends that, while level completions arrive by direct call.
 */
#include "analytics/GameAnalyticsService.h"

#include "analytics/DayIndexTracker.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/ImpressionData.h"
#include "core/json/JsonMembers.h"
#include "engine/prefs/PlayerPrefs.h"

namespace analytics {
namespace {
// These suffixes are part of the stored preference keys: changing one loses the counts or sent
// marks that players already have.
constexpr const char* kSent = ".sent";
constexpr const char* kProgressionCounter = ".ProgressionCounter";
constexpr const char* kInterstitialCounter = ".InterstitialCounter";
constexpr const char* kRewardedCounter = ".RewardedCounter";
} // namespace

// ---- events

std::string CustomEventBase::Key(const char* suffix) const {
    // An event named "lvl_10" counts levels under the prefix followed by
    // ".lvl_10.ProgressionCounter". Events with the same prefix and name share their counters and
    // sent mark, so two such entries in one list add 2 for one level.
    return std::string(KeyPrefix) + "." + eventName + suffix;
}

std::int32_t CustomEventBase::Counter(const char* suffix) const {
    return engine::PlayerPrefs::GetInt(Key(suffix), 0);
}

void CustomEventBase::AddToCounter(const char* suffix) const {
    engine::PlayerPrefs::SetInt(Key(suffix), Counter(suffix) + 1);
}

bool CustomEventBase::IsValid(const AnalyticsService& service) const {
    // The window is exclusive: 7 accepts days 0 to 6. An unknown first open gives day -1, which is
    // below any window from 0 up.
    return !eventName.empty() && Counter(kSent) != 1 && service.GetDayIndexAfterFirstOpen() < conversionWindow;
}

void CustomEventBase::TryTrack(AnalyticsService& service) const {
    if (!IsValid(service)) return;
    if (auto* analytics = service.Analytics()) {
        analytics->TrackEvent(eventName);
        analytics->LogPostInstallEvent(eventName);
    }
    // The mark is written with or without an analytics provider, and from then on IsValid refuses
    // this event name.
    engine::PlayerPrefs::SetInt(Key(kSent), 1);
}

bool ProgressionCountEvent::IsValid(const AnalyticsService& service) const {
    // Reaching or passing the count is enough, so an event still qualifies if its count is later
    // set below what the player has reached.
    return CustomEventBase::IsValid(service) && Counter(kProgressionCounter) >= progressionCount;
}

bool ImpressionCountEvent::IsValid(const AnalyticsService& service) const {
    // Both counts must be met: with 3 and 2, three interstitials and one rewarded ad are not
    // enough. A count of 0 is met from the start.
    return CustomEventBase::IsValid(service) && Counter(kInterstitialCounter) >= interstitialCount &&
           Counter(kRewardedCounter) >= rewardedCount;
}

namespace {
constexpr auto kCustomEventMembers =
    core::JsonMembers(core::Member("eventName", &CustomEventBase::eventName),
                      core::Member("conversionWindow", &CustomEventBase::conversionWindow));
// The shared members are joined in front, so both kinds of event read their name and window from
// the same keys.
const auto kProgressionCountMembers = std::tuple_cat(
    kCustomEventMembers,
    core::JsonMembers(core::Member("progressionCount", &ProgressionCountEvent::progressionCount)));
const auto kImpressionCountMembers = std::tuple_cat(
    kCustomEventMembers,
    core::JsonMembers(core::Member("interstitialCount", &ImpressionCountEvent::interstitialCount),
                      core::Member("rewardedCount", &ImpressionCountEvent::rewardedCount)));
constexpr auto kSettingsMembers =
    core::JsonMembers(core::Member("iosLevelCount", &GameAnalyticsSettings::iosLevelCount),
                      core::Member("andLevelCount", &GameAnalyticsSettings::andLevelCount),
                      core::Member("iosImpressionCount", &GameAnalyticsSettings::iosImpressionCount),
                      core::Member("andImpressionCount", &GameAnalyticsSettings::andImpressionCount));
} // namespace

void ReadJson(const core::JsonReader& reader, ProgressionCountEvent& value) {
    core::ReadMembers(reader, value, kProgressionCountMembers);
}
void ReadJson(const core::JsonReader& reader, ImpressionCountEvent& value) {
    core::ReadMembers(reader, value, kImpressionCountMembers);
}
void ReadJson(const core::JsonReader& reader, ProgressionCountEventsData& value) {
    reader.Read("progressionCountEvents", value.progressionCountEvents);
}
void ReadJson(const core::JsonReader& reader, ImpressionCountEventsData& value) {
    reader.Read("impressionCountEvents", value.impressionCountEvents);
}
void ReadJson(const core::JsonReader& reader, GameAnalyticsSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

// ---- service

AnalyticsService::AnalyticsService(std::shared_ptr<Settings> settings,
                                   std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics)
    : settings_(settings ? std::move(settings) : std::make_shared<Settings>()), analytics_(std::move(analytics)) {}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Initialize() {
    // A second subscription would count each impression twice, so a repeated call returns here.
    if (impressionTracked_ || !analytics_) return;
    // The handler holds a plain pointer to this service, so the subscription must end before the
    // service does.
    impressionTracked_ = analytics_->OnImpressionTracked().Add(
        [this](const framework::analytics::ImpressionData& impression) { OnImpressionTracked(impression); });
}

void AnalyticsService::Dispose() {
    impressionTracked_.Reset();
}

void AnalyticsService::OnLevelCompleted() {
    for (const auto& event : settings_->andLevelCount.progressionCountEvents) {
        // The counter goes up before the attempt, so the level that reaches the count sends the
        // event at once. Counting goes on after the event was sent.
        event.AddToCounter(kProgressionCounter);
        event.TryTrack(*this);
    }
}

void AnalyticsService::OnImpressionTracked(const framework::analytics::ImpressionData& impression) {
    if (impression.ADType.empty()) return;
    // An ad type that reads as both counts as an interstitial.
    const char* counter = impression.IsInterstitial() ? kInterstitialCounter
                          : impression.IsRewarded()   ? kRewardedCounter
                                                      : nullptr;
    // Ads that are neither interstitial nor rewarded change no counter and trigger no attempt.
    if (!counter) return;
    for (const auto& event : settings_->andImpressionCount.impressionCountEvents) {
        event.AddToCounter(counter);
        event.TryTrack(*this);
    }
}

std::int64_t AnalyticsService::GetDayIndexAfterFirstOpen() const {
    // -1 stands for an unknown first open, but a clock set back by up to a day gives the same
    // value.
    return framework::analytics::DayIndexTracker::DaysSinceFirstOpen().value_or(-1);
}

std::int64_t AnalyticsService::GetHourIndexAfterFirstOpen() const {
    return framework::analytics::DayIndexTracker::HoursSinceFirstOpen().value_or(-1);
}

} // namespace analytics
