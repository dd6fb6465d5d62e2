#pragma once
// The Facebook app-events sink: initialises the Facebook SDK (waiting at most 5 seconds of game time),
// applies the advertiser and data-processing settings once the SDK is up, and holds events in an
// unbounded queue until then. Withdrawn consent disables the sink and drops the queue.
#include <cstddef>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace framework::analytics {

class FacebookWrapper {
public:
    static constexpr const char* Tag = "FacebookWrapper";
    static constexpr double InitTimeoutSeconds = 5.0;

    static bool IsInitialized();
    static core::Task<bool> Init(bool consent, bool isAdvertiserTrackingEnabled);
    static void SetConsent(bool consent);
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const core::Json& parameters);

    static std::size_t QueuedEventCount();

private:
    static void OnInitComplete();
};

} // namespace framework::analytics
