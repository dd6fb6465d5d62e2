#pragma once
// The game's doors to Firebase Analytics and crash reporting. Both stay shut until the Firebase app
// wrapper has found Firebase's dependencies available: events sent before are dropped. Whether they
// are open is the process context's.
#include <exception>
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

class FirebaseAnalyticsWrapper {
public:
    static bool IsInitialized();
    static void SetIsInitialized(bool initialized);
    static void LogEvent(const std::string& name, const core::Json& parameters = nullptr);
};

class FirebaseCrashlyticsWrapper {
public:
    static bool crashReportingEnabled();
    static void setCrashReportingEnabled(bool enabled);
    static bool IsInitialized();
    // Switches collection on once, when reporting is enabled.
    static void Init();
    static void RecordException(const std::exception& exception);
};

} // namespace framework::analytics
