#include "services/firebase/FirebaseAnalytics.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "services/analytics/LocalAnalyticsSink.h"

namespace services::firebase {
namespace {
constexpr std::size_t kKept = 500;

using services::analytics::LocalAnalyticsSink;

struct Sinks {
    std::deque<AnalyticsEvent> events;
    std::deque<std::string> reports;
    bool collectionEnabled = false;
    bool analyticsCollectionEnabled = true;
};
Sinks& State() {
    return core::ProcessContext::Current().Get<Sinks>();
}
std::deque<AnalyticsEvent>& Events() {
    return State().events;
}
std::deque<std::string>& Reports() {
    return State().reports;
}
bool& CollectionEnabled() {
    return State().collectionEnabled;
}
bool& AnalyticsCollectionEnabled() {
    return State().analyticsCollectionEnabled;
}
template <typename T> void Keep(std::deque<T>& list, T item) {
    list.push_back(std::move(item));
    if (list.size() > kKept) list.pop_front();
}
services::JsonLinesRecorder& AnalyticsSink() {
    return LocalAnalyticsSink::Get("firebase");
}
services::JsonLinesRecorder& CrashSink() {
    return LocalAnalyticsSink::Get("crashlytics");
}
} // namespace

void FirebaseAnalytics::LogEvent(const std::string& name, const core::Json& parameters) {
    if (!AnalyticsCollectionEnabled()) return;
    Keep(Events(), AnalyticsEvent{name, parameters});
    core::Json record{{"name", name}};
    if (!parameters.is_null()) record["parameters"] = parameters;
    AnalyticsSink().Append("event", std::move(record));
}
void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!AnalyticsCollectionEnabled()) return;
    AnalyticsSink().Append("user_property", core::Json{{"name", name}, {"value", value}});
}
void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsCollectionEnabled() = enabled;
    AnalyticsSink().Append("collection", core::Json{{"enabled", enabled}});
}
bool FirebaseAnalytics::IsAnalyticsCollectionEnabled() {
    return AnalyticsCollectionEnabled();
}
const std::deque<AnalyticsEvent>& FirebaseAnalytics::LoggedEvents() {
    return Events();
}

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    CollectionEnabled() = enabled;
    CrashSink().Append("collection", core::Json{{"enabled", enabled}});
}
bool Crashlytics::IsCrashlyticsCollectionEnabled() {
    return CollectionEnabled();
}
void Crashlytics::RecordException(const std::string& message) {
    if (!CollectionEnabled()) return;
    core::Log::Info("[Crashlytics] non-fatal report: " + message);
    Keep(Reports(), message);
    CrashSink().Append("exception", core::Json{{"message", message}});
}
void Crashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    if (!CollectionEnabled()) return;
    CrashSink().Append("custom_key", core::Json{{"key", key}, {"value", value}});
}
void Crashlytics::SetUserId(const std::string& id) {
    if (!CollectionEnabled()) return;
    CrashSink().Append("user_id", core::Json{{"id", id}});
}
void Crashlytics::Log(const std::string& message) {
    if (!CollectionEnabled()) return;
    CrashSink().Append("log", core::Json{{"message", message}});
}
const std::deque<std::string>& Crashlytics::RecordedExceptions() {
    return Reports();
}

} // namespace services::firebase
