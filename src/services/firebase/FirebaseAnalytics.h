#pragma once
// The Firebase Analytics and crash-report sinks as the game sees them. Nothing leaves the machine:
// events and non-fatal reports are kept in the process context (the last few hundred; reports also go
// to the log), so a run and a test can see what a real project would have received, and every call
// reaches the local analytics sinks "firebase" and "crashlytics" (services/analytics/LocalAnalyticsSink.h).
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
    // Dropped while collection is off, as the real SDK does (collection starts on).
    static void LogEvent(const std::string& name, const core::Json& parameters = nullptr);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();
    static const std::deque<AnalyticsEvent>& LoggedEvents();
};

class Crashlytics {
public:
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static bool IsCrashlyticsCollectionEnabled();
    // Each dropped while collection is off, as the real SDK does.
    static void RecordException(const std::string& message);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void SetUserId(const std::string& id);
    static void Log(const std::string& message);
    static const std::deque<std::string>& RecordedExceptions();
};

} // namespace services::firebase
