#pragma once
// The Facebook client SDK's app events as the game sees them, kept on this machine: initialisation
// completes on the next frame (a test may hold it back or make it fail), and once initialised the
// app activation, the settings and every app event reach the local analytics sink "facebook". An event
// logged before initialisation is refused with a warning, as the real SDK refuses it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace services::analytics {

class FacebookAppEvents {
public:
    enum class InitOutcome { Initialized, Failed, NeverAnswers };

    static bool IsInitialized();
    // Starts the initialisation; `onInitComplete` runs on the next frame (also when it failed; then
    // IsInitialized stays false). `onHideUnity` is kept for the SDK's visibility notices (none here).
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static void ActivateApp();
    static void SetAdvertiserIDCollectionEnabled(bool enabled);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static bool AutoLogAppEventsEnabled();
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const core::Json& parameters);

    // Stand-in controls.
    static void SetInitOutcomeForTests(InitOutcome outcome);
};

} // namespace services::analytics
