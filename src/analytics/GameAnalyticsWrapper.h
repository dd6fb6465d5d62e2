#pragma once
// The GameAnalytics sink: progression, design, ad and business events, held in an unbounded queue until
// GameAnalytics is initialised, and kept within what GameAnalytics accepts (at most three progression
// parts of 64 units, custom fields without the "up." prefix or full stops, known ad actions and types).
// Withdrawn consent disables the sink and drops the queue. Only the analytics facade calls it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "analytics/AdAnalyticsTypes.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace framework {
class KorvelFrameworkSettings;
}

namespace framework::analytics {

class ProgressionEvent;

// One event waiting for GameAnalytics; Track sends it.
class GameAnalyticsEvent {
public:
    virtual ~GameAnalyticsEvent() = default;
    virtual void Track() const = 0;
    virtual core::Json ToJson() const = 0;
};

class GameAnalyticsWrapper {
public:
    static constexpr const char* Tag = "GameAnalyticsWrapper";
    static constexpr std::size_t MaxProgressionKeyCharLength = 64;

    static void PrepareGameAnalytics(const KorvelFrameworkSettings& settings);
    static core::Task<bool> Init(bool consent, bool isAdvertiserTrackingEnabled);
    static void SetConsent(bool consent);

    static void TrackProgressEvent(const ProgressionEvent& progressionEvent, const std::string& progress,
                                   std::optional<std::int32_t> score, const core::Json& extraParams);
    static void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                                 const core::Json& extraParams);
    static void TrackAdEvent(AdAction adAction, AdType adType, const std::string& mediationType,
                             const std::string& placement, const core::Json& customFields);
    static void TrackBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                   const std::string& itemID, const std::string& cartType,
                                   const core::Json& customFields);

    static bool IsInitialized();
    static bool IsEnabled();
    static std::size_t QueuedEventCount();

private:
    static void Submit(std::unique_ptr<GameAnalyticsEvent> event, const char* kind);
};

} // namespace framework::analytics
