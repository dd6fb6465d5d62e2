#include "services/firebase/FirebaseAnalytics.h"

#include "core/log/Log.h"

namespace services::firebase {
namespace {
constexpr std::size_t kKept = 500;

std::deque<AnalyticsEvent>& Events() {
    static std::deque<AnalyticsEvent> events;
    return events;
}
std::deque<std::string>& Reports() {
    static std::deque<std::string> reports;
    return reports;
}
bool& CollectionEnabled() {
    static bool enabled = false;
    return enabled;
}
template <typename T> void Keep(std::deque<T>& list, T item) {
    list.push_back(std::move(item));
    if (list.size() > kKept) list.pop_front();
}
} // namespace

void FirebaseAnalytics::LogEvent(const std::string& name, const core::Json& parameters) {
    Keep(Events(), AnalyticsEvent{name, parameters});
}
const std::deque<AnalyticsEvent>& FirebaseAnalytics::LoggedEvents() {
    return Events();
}
void FirebaseAnalytics::ResetForTests() {
    Events().clear();
}

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    CollectionEnabled() = enabled;
}
bool Crashlytics::IsCrashlyticsCollectionEnabled() {
    return CollectionEnabled();
}
void Crashlytics::RecordException(const std::string& message) {
    if (!CollectionEnabled()) return;
    core::Log::Info("[Crashlytics] non-fatal report: " + message);
    Keep(Reports(), message);
}
const std::deque<std::string>& Crashlytics::RecordedExceptions() {
    return Reports();
}
void Crashlytics::ResetForTests() {
    Reports().clear();
    CollectionEnabled() = false;
}

} // namespace services::firebase
