#pragma once
// The game's doors to Firebase Analytics and crash reporting. Both stay shut until the Firebase app
// wrapper has found Firebase's dependencies available: events sent before are dropped.
#include <exception>
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

class FirebaseAnalyticsWrapper {
public:
    static bool IsInitialized;
    static void LogEvent(const std::string& name, const core::Json& parameters = nullptr);
};

class FirebaseCrashlyticsWrapper {
public:
    static bool crashReportingEnabled;
    static bool IsInitialized();
    // Switches collection on once, when reporting is enabled.
    static void Init();
    static void RecordException(const std::exception& exception);
    static void ResetForTests();

private:
    static bool isInitialized_;
};

} // namespace framework::analytics
