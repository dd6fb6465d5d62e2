#pragma once
// The game's own analytics service (beside the framework's facade): it counts successful levels and ad
// impressions for the post-install conversion events its settings name, and sends each event once, as
// an ordinary event and as a post-install event, when its counts are reached within its conversion
// window of days after the first open. Counters and sent markers live in the preferences.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/json/JsonReader.h"

namespace framework::analytics {
class IAnalyticsProvider;
struct ImpressionData;
} // namespace framework::analytics

namespace analytics {

class AnalyticsService;

// One conversion event; its counters belong to its name.
struct CustomEventBase {
    static constexpr const char* KeyPrefix = "Korvel.Analytics.CustomEvents";

    std::string eventName;
    std::int32_t conversionWindow = 0; // days after the first open

    virtual ~CustomEventBase() = default;
    // Named, not sent yet, and inside its window (a missing first open is inside every window).
    virtual bool IsValid(const AnalyticsService& service) const;
    // Sends the event once when valid.
    void TryTrack(AnalyticsService& service) const;

    std::string Key(const char* suffix) const;
    std::int32_t Counter(const char* suffix) const;
    void AddToCounter(const char* suffix) const;
};

struct ProgressionCountEvent : CustomEventBase {
    std::int32_t progressionCount = 0;
    bool IsValid(const AnalyticsService& service) const override;
};

struct ImpressionCountEvent : CustomEventBase {
    std::int32_t interstitialCount = 0;
    std::int32_t rewardedCount = 0;
    bool IsValid(const AnalyticsService& service) const override;
};

struct ProgressionCountEventsData {
    std::vector<ProgressionCountEvent> progressionCountEvents;
};
struct ImpressionCountEventsData {
    std::vector<ImpressionCountEvent> impressionCountEvents;
};

struct GameAnalyticsSettings {
    ProgressionCountEventsData iosLevelCount; // never counted
    ProgressionCountEventsData andLevelCount;
    ImpressionCountEventsData iosImpressionCount; // never counted
    ImpressionCountEventsData andImpressionCount;
};

void ReadJson(const core::JsonReader& reader, ProgressionCountEvent& value);
void ReadJson(const core::JsonReader& reader, ImpressionCountEvent& value);
void ReadJson(const core::JsonReader& reader, ProgressionCountEventsData& value);
void ReadJson(const core::JsonReader& reader, ImpressionCountEventsData& value);
void ReadJson(const core::JsonReader& reader, GameAnalyticsSettings& value);

class AnalyticsService : public core::IInitializable, public core::IDisposable {
public:
    using Settings = GameAnalyticsSettings;
    using Inject = core::Deps<core::Optional<Settings>, core::Optional<framework::analytics::IAnalyticsProvider>>;
    AnalyticsService(std::shared_ptr<Settings> settings,
                     std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics);
    ~AnalyticsService() override;

    // Subscribes to the facade's impressions; Dispose lets go.
    void Initialize() override;
    void Dispose() override;

    // One more successful level (not a daily one).
    void OnLevelCompleted();
    void OnImpressionTracked(const framework::analytics::ImpressionData& impression);

    // Whole days or hours since the first open, -1 without a readable first-open time.
    std::int64_t GetDayIndexAfterFirstOpen() const;
    std::int64_t GetHourIndexAfterFirstOpen() const;

    framework::analytics::IAnalyticsProvider* Analytics() const { return analytics_.get(); }
    const Settings& SettingsRecord() const { return *settings_; }

private:
    std::shared_ptr<Settings> settings_;
    std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics_;
    core::Subscription impressionTracked_; // from Initialize until Dispose
};

} // namespace analytics
