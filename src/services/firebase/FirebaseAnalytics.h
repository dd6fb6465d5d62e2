#pragma once
// The Firebase Analytics and crash-report sinks as the game sees them. Nothing leaves the machine:
// events and non-fatal reports are kept in the process context (the last few hundred; reports also go
// to the log), so a run and a test can see what a real project would have received.
#include <cstddef>
#include <deque>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {

struct AnalyticsEvent {
    std::string name;
    core::Json parameters;
};

class FirebaseAnalytics {
public:
    static void LogEvent(const std::string& name, const core::Json& parameters = nullptr);
    static const std::deque<AnalyticsEvent>& LoggedEvents();
};

class Crashlytics {
public:
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static bool IsCrashlyticsCollectionEnabled();
    // Dropped while collection is off, as the real SDK does.
    static void RecordException(const std::string& message);
    static const std::deque<std::string>& RecordedExceptions();
};

} // namespace services::firebase
