#pragma once
// The game's doors to Firebase Analytics and crash reporting. Both stay shut until the Firebase app
// step has found Firebase's dependencies available: calls made before are dropped, not queued. Event
// parameters are cut to Firebase's limits (keys 40, values 100 units) and sent as texts. Whether the
// doors are open is the process context's.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

class FirebaseAnalyticsWrapper {
public:
    static constexpr const char* Tag = "FirebaseAnalyticsWrapper";
    static constexpr std::size_t KeyMaxCharLength = 40;
    static constexpr std::size_t ValueMaxCharLength = 100;

    static bool IsInitialized();
    static void SetIsInitialized(bool initialized);

    static void LogAppEvent(const std::string& key, const core::Json& parameters);
    static void LogAppEvent(const std::string& key);
    static void SetSceneView(const std::string& scene);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetConsent(bool consent);
};

class FirebaseCrashlyticsWrapper {
public:
    static constexpr const char* Tag = "FirebaseCrashlytics";

    static bool crashReportingEnabled();
    static void setCrashReportingEnabled(bool enabled);
    static bool IsInitialized();
    // Switches collection on once, when reporting is enabled.
    static void Init();
    // With consent, the advertising identifier (asked for now, answered later) becomes the user id.
    static void InitKeys(bool consent);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetLevelKey(std::int32_t levelNumber);
    static void SetLevelIdKey(const std::string& levelId);
    static void Log(const std::string& message);
    static void LogException(const std::exception& exception);
};

} // namespace framework::analytics
