/*
 * Keeps Firebase analytics events and crash collection behind flags that both wrappers share in
 * the process context. Analytics events pass only while the flag set through SetIsInitialized is
 * on, and crash collection is switched on by its own Init.
 */
#include "analytics/FirebaseAnalyticsWrapper.h"

#include "core/context/ProcessContext.h"
#include "services/firebase/FirebaseAnalytics.h"

namespace framework::analytics {
namespace {
struct Doors {
    bool analyticsInitialized = false;
    // On by default, so Init switches collection on unless reporting was turned off beforehand.
    bool crashReportingEnabled = true;
    bool crashlyticsInitialized = false;
};
Doors& State() {
    return core::ProcessContext::Current().Get<Doors>();
}
} // namespace

bool FirebaseAnalyticsWrapper::IsInitialized() {
    return State().analyticsInitialized;
}

void FirebaseAnalyticsWrapper::SetIsInitialized(bool initialized) {
    State().analyticsInitialized = initialized;
}

void FirebaseAnalyticsWrapper::LogEvent(const std::string& name, const core::Json& parameters) {
    if (!IsInitialized()) return;
    services::firebase::FirebaseAnalytics::LogEvent(name, parameters);
}

bool FirebaseCrashlyticsWrapper::crashReportingEnabled() {
    return State().crashReportingEnabled;
}

void FirebaseCrashlyticsWrapper::setCrashReportingEnabled(bool enabled) {
    State().crashReportingEnabled = enabled;
}

bool FirebaseCrashlyticsWrapper::IsInitialized() {
    return State().crashlyticsInitialized;
}

void FirebaseCrashlyticsWrapper::Init() {
    auto& st = State();
    // Leaving early while reporting is disabled keeps crashlyticsInitialized false, so a later
    // Init can still succeed once reporting is enabled. After a success, further calls do nothing.
    if (!st.crashReportingEnabled || st.crashlyticsInitialized) return;
    services::firebase::Crashlytics::SetCrashlyticsCollectionEnabled(true);
    st.crashlyticsInitialized = true;
}

void FirebaseCrashlyticsWrapper::RecordException(const std::exception& exception) {
    services::firebase::Crashlytics::RecordException(exception.what());
}

} // namespace framework::analytics
