/*
 * Keeps analytics events and non-fatal reports in two bounded lists held by the current process
 * context. Both go through Keep, which drops the oldest entry; the collection switch governs
 * reports only.
 */
#include "services/firebase/FirebaseAnalytics.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"

namespace services::firebase {
namespace {
constexpr std::size_t kKept = 500;

struct Sinks {
    std::deque<AnalyticsEvent> events;
    std::deque<std::string> reports;
    bool collectionEnabled = false;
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
// Appends first and trims after, so the 501st entry pushes out the first and the list stays at
// 500.
template <typename T> void Keep(std::deque<T>& list, T item) {
    list.push_back(std::move(item));
    if (list.size() > kKept) list.pop_front();
}
} // namespace

void FirebaseAnalytics::LogEvent(const std::string& name, const core::Json& parameters) {
    Keep(Events(), AnalyticsEvent{name, parameters});
}
// This is the live list, not a copy: a later LogEvent changes it and invalidates iterators into
// it.
const std::deque<AnalyticsEvent>& FirebaseAnalytics::LoggedEvents() {
    return Events();
}

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    CollectionEnabled() = enabled;
}
bool Crashlytics::IsCrashlyticsCollectionEnabled() {
    return CollectionEnabled();
}
void Crashlytics::RecordException(const std::string& message) {
    // With collection off, which is how a context starts, the report reaches neither the log nor
    // the list.
    if (!CollectionEnabled()) return;
    core::Log::Info("[Crashlytics] non-fatal report: " + message);
    Keep(Reports(), message);
}
const std::deque<std::string>& Crashlytics::RecordedExceptions() {
    return Reports();
}

} // namespace services::firebase
